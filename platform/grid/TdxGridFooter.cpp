/*
 * Computes and paints one summary per column along the grid's foot. recalculate fills a per-column
 * cache of sums or line counts over the dataset's fetched lines. paintEvent reads that cache
 * through text, which formats each value. Cells follow the horizontal header's section positions
 * and widths, so the footer keeps pace with column moves, resizes and scrolling. Values are fresh
 * only after recalculate runs again.
 */
#include "platform/grid/TdxGridFooter.h"

#include "platform/db/TDataSet.h"
#include "platform/db/TField.h"
#include "platform/grid/GridAlignment.h"
#include "platform/grid/TdxDBGrid.h"
#include "platform/grid/TdxDBGridColumn.h"
#include "platform/rtl/FormatFloat.h"

#include <QHeaderView>
#include <QPainter>

namespace {
// The footer format of a column that declares none.
std::string defaultFormat(TdxSummaryType type) {
    // A sum shows two decimals with a minus sign; a count shows a whole number.
    return type == cstSum ? "0.00;-0.00" : "0";
}
} // namespace

TdxGridFooter::TdxGridFooter(TdxDBGrid* grid) : QWidget(grid), m_grid(grid) {}

void TdxGridFooter::recalculate() {
    // Clearing first drops columns whose summary was turned off since the last run.
    m_values.clear();
    for (int i = 0; i < m_grid->ColumnCount(); ++i) {
        const TdxDBGridColumn* column = m_grid->logicalColumn(i);
        if (column->SummaryFooterType() != cstNone)
            m_values[column] = summarize(*column);
    }
    update();
}

long double TdxGridFooter::summarize(const TdxDBGridColumn& column) const {
    TDataSet* dataSet = m_grid->dataSet();
    if (!dataSet || !dataSet->Active())
        return 0;
    // Only fetched lines are counted or summed, so both grow as more lines are fetched.
    const int lines = dataSet->FetchedCount();
    if (column.SummaryFooterType() == cstCount)
        return lines;
    const std::string& fieldName =
        column.SummaryFooterField().empty() ? column.FieldName() : column.SummaryFooterField();
    const TField* field = dataSet->FindField(fieldName);
    // An unknown field name gives 0 rather than an error.
    if (!field)
        return 0;
    long double sum = 0;
    // A stored value that is no number is shown as its text and counts for nothing: the footer is
    // painted, and painting never fails.
    double number = 0;
    for (int line = 0; line < lines; ++line)
        if (dataSet->RecordValue(line, field->Index()).TryAsFloat(number))
            sum += static_cast<long double>(number);
    return sum;
}

long double TdxGridFooter::value(const TdxDBGridColumn* column) const {
    auto found = m_values.find(column);
    // A column missing from the cache, such as one added since the last recalculate, shows 0.
    return found == m_values.end() ? 0 : found->second;
}

std::string TdxGridFooter::text(const TdxDBGridColumn* column) const {
    if (!column || column->SummaryFooterType() == cstNone)
        return {};
    const std::string& format = column->SummaryFooterFormat().empty()
                                    ? defaultFormat(column->SummaryFooterType())
                                    : column->SummaryFooterFormat();
    return FormatFloat(format, value(column));
}

int TdxGridFooter::rowHeight() const {
    // The row is one text line high, with 6 pixels to spare around it.
    return fontMetrics().height() + 6;
}

void TdxGridFooter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().button());
    painter.setPen(palette().mid().color());
    painter.drawLine(0, 0, width(), 0);
    const QHeaderView* header = m_grid->horizontalHeader();
    for (int logical = 0; logical < m_grid->ColumnCount(); ++logical) {
        const TdxDBGridColumn* column = m_grid->logicalColumn(logical);
        // The viewport position already follows horizontal scrolling, so a section scrolled off
        // gives a cell outside the footer.
        const QRect cell(header->sectionViewportPosition(logical), 0, header->sectionSize(logical), height());
        painter.setPen(palette().mid().color());
        // The column divider is drawn for every column, including those without a summary.
        painter.drawLine(cell.topRight(), cell.bottomRight());
        if (column->SummaryFooterType() == cstNone)
            continue;
        const TField* field = column->Field();
        const Qt::Alignment alignment =
            field ? QtAlignment(field->Alignment()) : Qt::AlignLeft | Qt::AlignVCenter;
        painter.setPen(palette().buttonText().color());
        painter.drawText(cell.adjusted(3, 0, -3, 0), alignment, QString::fromStdString(text(column)));
    }
}
