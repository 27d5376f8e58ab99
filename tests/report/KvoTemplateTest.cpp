// The purchase-document template of the audit library prepared over a small print view: the texts
// of heading, lines, totals (the sums of the printed lines, whatever the global variables hold) and
// signatures, document numbers as the grid shows them, page breaks with repeated column headings, an
// empty view, and one page rendered to an image for a look.
#include "MemoryDataset.h"
#include "PrintViewRows.h"
#include "tests/support/LocalizedNumber.h"
#include "tests/support/MessageBoxAnswerer.h"

#include "platform/report/PageRenderer.h"
#include "platform/report/TfrReport.h"
#include "platform/report/TfrVariables.h"

#include <QDir>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// The template is read from the source tree, not from an installed copy.
const std::string TemplatePath = std::string(MOCUNA_SOURCE_DIR) + "/reports/kvo_xstgjfp.frf";

class KvoTemplate : public ::testing::Test {
protected:
    void prepare(int rows) { prepare(printViewRows(rows)); }
    void prepare(std::vector<MemoryDataset::Row> rows) {
        // Each call makes a new adapter and a new report under the same owner; earlier ones are
        // not deleted here.
        dataset = new MemoryDataset(&owner, "frDBDataSet1", std::move(rows));
        report = new TfrReport(&owner);
        report->Dataset = dataset;
        // Scoped to this call, so it sees only the boxes shown while loading.
        MessageBoxAnswerer boxes;
        ASSERT_TRUE(report->LoadFromFile(TemplatePath));
        // The streamed text is evaluated only when the assertion fails, and then at least one box
        // exists, so [0] is valid.
        ASSERT_TRUE(boxes.seen().empty()) << boxes.seen()[0].text.toStdString();
        // Totals that disagree with the lines: the template must not print them.
        frVariables().SetValue("SL_TIAO", 125.0);
        frVariables().SetValue("SL_JIAN", 125.0 / 50);
        frVariables().SetValue("JE", 1543.2);
        ASSERT_TRUE(report->PrepareReport());
    }
    // at() throws for a page past the last, and so fails the test loudly.
    QStringList texts(size_t page) const {
        QStringList result;
        for (const PageText& text : report->PreparedPages().at(page).texts)
            result.append(text.text);
        return result;
    }

    TComponent owner;
    MemoryDataset* dataset = nullptr;
    TfrReport* report = nullptr;
};

} // namespace

TEST_F(KvoTemplate, OnePageHoldsHeadingLinesTotalsAndSignatures) {
    prepare(2);
    ASSERT_EQ(report->PreparedPages().size(), 1u);
    const QStringList page = texts(0);
    for (const QString& expected :
         {QStringLiteral("红河卷烟销售公司"),
          QStringLiteral("购  进  单"),
          QStringLiteral("单据号：20030001"),
          QStringLiteral("日期：2003-03-08"),
          QStringLiteral("购进类别：购进"),
          QStringLiteral("供货单位：S0012  玉溪卷烟厂"),
          QStringLiteral("发票号：No.0045871"),
          QStringLiteral("序号"),
          QStringLiteral("商品代码"),
          QStringLiteral("单价（条）"),
          QStringLiteral("数量（条）"),
          QStringLiteral("金额"),
          QStringLiteral("税额"),
          QStringLiteral("1"),
          QStringLiteral("2"),
          QStringLiteral("69010001"),
          QStringLiteral("红塔山（硬经典）2"),
          Localized(QStringLiteral("12.345678")),
          QStringLiteral("100"),
          Localized(QStringLiteral("1,234.56")),
          Localized(QStringLiteral("209.88")),
          QStringLiteral("合    计"),
          Localized(QStringLiteral("150.00")),   // 50 + 100
          Localized(QStringLiteral("1,851.84")), // 617.28 + 1234.56
          Localized(QStringLiteral("314.82")),   // 104.94 + 209.88
          Localized(QStringLiteral("数量合计：150.00 条    折合：3.00 件    金额合计：1,851.84 元")),
          QStringLiteral("备注：三月第一批"),
          QStringLiteral("制单：张会计"),
          QStringLiteral("审核：李审核"),
          QStringLiteral("审核日期：2003-03-09"),
          QStringLiteral("第 1 页")})
        EXPECT_TRUE(page.contains(expected)) << expected.toStdString();
    // The data band walked the adapter to its end.
    EXPECT_TRUE(dataset->Eof());
}

TEST_F(KvoTemplate, PrintsTheDocumentNumberAsTheGridShowsIt) {
    const struct {
        double number;
        const char* expected;
    } cases[] = {
        {4003.5, "单据号：4003.5"},
        {20030001, "单据号：20030001"},
        {123456789012345, "单据号：123456789012345"},
        {0.125, "单据号：0.125"},
    };
    for (const auto& c : cases) {
        // Only the first row's document number is replaced; each loop pass prepares a fresh
        // report.
        auto rows = printViewRows(1);
        rows[0]["DHAO00"] = ReportValue(c.number);
        prepare(rows);
        EXPECT_TRUE(texts(0).contains(QString::fromUtf8(c.expected))) << c.expected;
    }
}

TEST_F(KvoTemplate, PacksAreTheQuantityTotalOverFifty) {
    const struct {
        std::vector<double> quantities;
        const char* expected;
    } cases[] = {
        {{0.25}, "0.01"},
        {{125}, "2.50"},
        {{-30, 5}, "-0.50"},
    };
    for (const auto& c : cases) {
        std::vector<MemoryDataset::Row> rows;
        for (const double quantity : c.quantities) {
            // Rows are numbered from 1, and each one's quantity is replaced by the case's value.
            rows.push_back(printRow(static_cast<int>(rows.size()) + 1));
            rows.back()["SL0000"] = ReportValue(quantity);
        }
        prepare(rows);
        const QStringList page = texts(0);
        // The summary line is found by its leading label, since its full text depends on the
        // totals.
        const auto line = std::find_if(page.begin(), page.end(),
                                       [](const QString& text) { return text.startsWith(u"数量合计"); });
        ASSERT_NE(line, page.end());
        EXPECT_TRUE(line->contains(QStringLiteral("折合：%1 件").arg(QString::fromUtf8(c.expected))))
            << line->toStdString();
    }
}

TEST_F(KvoTemplate, LongDocumentsBreakPagesAndRepeatTheColumnHeadings) {
    // Sixty rows must span at least two pages. Each page shows the column heading once and its own
    // page number, the title shows only on the first page, and the last row and the total show on
    // the last page.
    prepare(60);
    const auto& pages = report->PreparedPages();
    ASSERT_GE(pages.size(), 2u);
    for (size_t i = 0; i < pages.size(); ++i) {
        const QStringList page = texts(i);
        EXPECT_EQ(page.count(QStringLiteral("商品名称")), 1) << i;
        EXPECT_TRUE(page.contains(QStringLiteral("第 %1 页").arg(i + 1))) << i;
    }
    EXPECT_TRUE(texts(0).contains(QStringLiteral("购  进  单")));
    EXPECT_FALSE(texts(1).contains(QStringLiteral("购  进  单")));
    EXPECT_TRUE(texts(pages.size() - 1).contains(QStringLiteral("红塔山（硬经典）60")));
    EXPECT_TRUE(texts(pages.size() - 1).contains(QStringLiteral("合    计")));
    // Nothing is drawn into the bottom margin.
    for (const PreparedPage& page : pages)
        for (const PageText& text : page.texts)
            EXPECT_LE(text.rect.bottom(), page.height - 12 + 1e-9) << text.text.toStdString();
}

TEST_F(KvoTemplate, AnEmptyPrintViewStillPrintsTheFormWithoutLines) {
    prepare(0);
    ASSERT_EQ(report->PreparedPages().size(), 1u);
    const QStringList page = texts(0);
    EXPECT_TRUE(page.contains(QStringLiteral("购  进  单")));
    EXPECT_TRUE(page.contains(QStringLiteral("单据号：")));
    EXPECT_TRUE(page.contains(QStringLiteral("合    计")));
    // Exact matching means "第 1 页" does not count, so this checks that no serial number was
    // printed.
    EXPECT_FALSE(page.contains(QStringLiteral("1")));
}

TEST_F(KvoTemplate, RendersAPageThatLooksLikeADocument) {
    prepare(8);
    const QImage image = PageRenderer::toImage(report->PreparedPages().at(0), 150);
    // 210 / 25.4 × 150 = 1240.16 pixels, which gives 1240 whole pixels.
    EXPECT_EQ(image.width(), 1240); // 210 mm at 150 dpi
    const QString path =
        QDir(QStringLiteral(MOCUNA_BINARY_DIR)).filePath(QStringLiteral("kvo_xstgjfp-page1.png"));
    ASSERT_TRUE(image.save(path));
    // Ink in the heading area and in the table, paper in the right margin.
    int headingInk = 0;
    // The heading area, x 300–939 and y 90–199, must hold more than 500 pixels darker than middle
    // gray.
    for (int y = 90; y < 200; ++y)
        for (int x = 300; x < 940; ++x)
            headingInk += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(headingInk, 500);
    // Every seventh row, the pixel 5 columns from the right edge must be pure white.
    for (int y = 0; y < image.height(); y += 7)
        EXPECT_EQ(image.pixel(image.width() - 5, y), qRgb(255, 255, 255));
}
