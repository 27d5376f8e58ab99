/*
 * Rebuilds what a reader of the printout sees from the positioned texts of the prepared pages, so
 * the tests can compare the printed totals with the printed lines. The constructor groups texts
 * into rows by their top edge and into columns by their left edge, and finds each column by the
 * left edge of its heading. The sum methods format the line sums the way the totals print, so
 * equal strings mean equal values.
 */
#include "tests/workspace/PrintedDocument.h"
#include "tests/support/LocalizedNumber.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <map>

namespace {

double valueOf(const QString& text) {
    return Unlocalized(text).toDouble();
}

// Two decimals, with or without a thousands separator, in the separators the printout uses.
QString twoPlaces(long double value, bool thousands) {
    // The C locale fixes '.' and ',' before Localized swaps them for the printout's separators.
    // For example, 1400 with thousands becomes 1,400.00 in C form, and 10.5 without them becomes
    // 10.50.
    QLocale locale(QLocale::C);
    locale.setNumberOptions(thousands ? QLocale::NumberOptions() : QLocale::OmitGroupSeparator);
    return Localized(locale.toString(static_cast<double>(value), 'f', 2));
}

// The left edge of the column under a heading of the page; -1 when the page has no such heading.
double columnOf(const PreparedPage& page, const QString& heading) {
    // The first text equal to the heading wins. An absent heading gives -1, and a row has no cell
    // at that left edge, so no row counts as a line there.
    for (const PageText& text : page.texts)
        if (text.text == heading)
            return text.rect.left();
    return -1;
}

} // namespace

PrintedDocument::PrintedDocument(const std::vector<PreparedPage>& pages) {
    // A capture may be empty, as \S* allows. When several pages carry the number or the summary,
    // the last such page wins.
    static const QRegularExpression summary(
        QStringLiteral("^数量合计：(\\S*) 条\\s+折合：(\\S*) 件\\s+金额合计：(\\S*) 元$"));
    for (const PreparedPage& page : pages) {
        const double lineNumber = columnOf(page, QStringLiteral("序号"));
        const double quantity = columnOf(page, QStringLiteral("数量（条）"));
        const double amount = columnOf(page, QStringLiteral("金额"));
        const double tax = columnOf(page, QStringLiteral("税额"));
        // The texts of each band row by their top, then by their column.
        std::map<double, std::map<double, QString>> rows;
        for (const PageText& text : page.texts) {
            // Texts with the same top and left replace each other, and a column's cells must share
            // the exact left edge of its heading.
            rows[text.rect.top()][text.rect.left()] = text.text;
            if (text.text.startsWith(QStringLiteral("单据号：")))
                number = text.text.mid(4);
            if (const auto match = summary.match(text.text); match.hasMatch()) {
                summaryQuantity = match.captured(1);
                summaryPacks = match.captured(2);
                summaryAmount = match.captured(3);
            }
        }
        for (auto& [top, cells] : rows) {
            bool isLine = false;
            // A row is a printed line when its text under 序号 parses as an integer. operator[] adds
            // an empty cell where the row has none, and an empty text fails the parse.
            cells[lineNumber].toInt(&isLine);
            if (isLine) {
                // Lines from every page are kept, in page order.
                lines.push_back({valueOf(cells[quantity]), valueOf(cells[amount]), valueOf(cells[tax])});
            } else if (cells[lineNumber] == QStringLiteral("合    计")) {
                totalQuantity = cells[quantity];
                totalAmount = cells[amount];
                totalTax = cells[tax];
            }
        }
    }
}

long double PrintedDocument::sum(double Line::*column) const {
    // The sum is kept in long double, so it collects less added error than double before it is
    // rounded to two places.
    long double total = 0;
    for (const Line& line : lines)
        total += line.*column;
    return total;
}

QString PrintedDocument::quantitySum() const {
    return twoPlaces(sum(&Line::quantity), false);
}

QString PrintedDocument::amountSum() const {
    return twoPlaces(sum(&Line::amount), true);
}

QString PrintedDocument::taxSum() const {
    return twoPlaces(sum(&Line::tax), true);
}

QString PrintedDocument::packsOfQuantitySum() const {
    // For example, 125 summed pieces give 2.50, matching the 2.5 that the first print test expects
    // in SL_JIAN.
    return twoPlaces(sum(&Line::quantity) / 50, false);
}
