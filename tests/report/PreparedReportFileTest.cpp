// Saving and opening prepared reports: pages come back exactly as saved, anything else is refused;
// printing the pages to a PDF printer goes through the same renderer.
#include "platform/report/PreparedReportFile.h"
#include "platform/report/ReportPrinter.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Two pages with swapped sizes, 210 x 297 then 297 x 210. The title text holds a double quote, a
// backslash, a newline and CJK letters, so writing must escape each one and reading must undo it.
// The two texts differ in every field, so a field dropped on the way shows in the comparison.
std::vector<PreparedPage> samplePages() {
    PreparedPage first{210, 297, {}, {}, {}};
    first.texts.push_back({QRectF(15, 15, 180, 8.5), QStringLiteral("购进单 \"甲\" = \\乙\n第二行"),
                           QStringLiteral("宋体"), 14, true, int(Qt::AlignHCenter | Qt::AlignVCenter), true});
    first.texts.push_back({QRectF(15, 30, 60, 6), QStringLiteral("单据号：20030001"), QStringLiteral("宋体"),
                           10, false, int(Qt::AlignLeft | Qt::AlignVCenter), false});
    first.lines.push_back({QPointF(15, 40), QPointF(195, 40), 0.2});
    first.rects.push_back({QRectF(15, 50, 180, 7), 0.3});
    PreparedPage second{297, 210, {}, {}, {}};
    second.texts.push_back(
        {QRectF(0, 0, 10, 5), QStringLiteral("2"), QStringLiteral("Arial"), 8, false, 0, false});
    return {first, second};
}

} // namespace

// Equality of the whole vectors covers every page, text, line and rectangle, so nothing may be
// lost or altered on the round trip.
TEST(PreparedReportFile, PagesComeBackAsSaved) {
    const auto pages = samplePages();
    const auto back = PreparedReportFile::read(PreparedReportFile::write(pages));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, pages);
}

// Each case must give no value at all. The last three append one bad line to a good file, so a
// single bad line refuses the whole file rather than being skipped.
TEST(PreparedReportFile, RefusesWhatIsNoPreparedReport) {
    const QByteArray good = PreparedReportFile::write(samplePages());
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"template", QByteArray("\x18page\n")},
        {"other version", QByteArray("prepared-report version=2\n")},
        {"text before page",
         QByteArray("prepared-report version=1\ntext x=1 y=1 w=1 h=1 size=1 bold=0 align=0 wrap=0\n")},
        {"bad number", QByteArray("prepared-report version=1\npage width=abc height=1\n")},
        {"unknown line", good + "circle r=1\n"},
        {"broken quote", good + "text text=\"open\n"},
        {"not utf-8", good + "\xff\xfe\n"},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(PreparedReportFile::read(c.bytes).has_value()) << c.name;
}

TEST(ReportPrinter, PrintsEveryPageToAPdfPrinter) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    const auto pages = samplePages();
    // The first page is 210 x 297 mm, so the printer's paper must come out at exactly that size in
    // millimetres.
    ReportPrinter::matchPaper(printer, pages.front());
    EXPECT_EQ(printer.pageLayout().pageSize().size(QPageSize::Millimeter).toSize(), QSize(210, 297));
    ReportPrinter::print(printer, pages, 1, 2);
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray content = pdf.readAll();
    EXPECT_TRUE(content.startsWith("%PDF"));
    // A page object's type is followed by a newline or a space; matching on either leaves out the
    // /Type /Pages tree node, so the sum counts only pages.
    EXPECT_EQ(content.count("/Type /Page\n") + content.count("/Type /Page "), 2) << "two pages";
}
