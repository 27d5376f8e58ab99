// Preparing a template into pages: the order of the bands, the dictionary before the global list,
// aggregates over the rows laid out for each kind of band, cancelling through the progress, wrong templates
// reported in the engine's error box without pages, and hostile layouts that must still end.
#include "MemoryDataset.h"
#include "TemplateText.h"
#include "tests/support/MessageBoxAnswerer.h"

#include "platform/report/ReportError.h"
#include "platform/report/ReportPreparer.h"
#include "platform/report/TemplateReader.h"
#include "platform/report/TfrReport.h"
#include "platform/report/TfrVariables.h"

#include <QTemporaryFile>

#include <gtest/gtest.h>

namespace {

// Builds one row per number, with field N holding 1 up to count.
std::vector<MemoryDataset::Row> numberedRows(int count) {
    std::vector<MemoryDataset::Row> rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back({{"N", ReportValue(i)}});
    return rows;
}

// A failed read fails the test, and the report held by the result is returned all the same.
ReportTemplate parse(const QString& lines) {
    const auto result = TemplateReader::read(templateBytes(24, lines));
    EXPECT_EQ(result.outcome, TemplateReader::Result::Outcome::Loaded) << result.message.toStdString();
    return result.report;
}

// A page of 100 x 100 mm, no margins, a footer of 10 mm: 90 mm for the other bands.
const QString Layout =
    QStringLiteral("page width=100 height=100 left=0 top=0 right=0 bottom=0\n"
                   "band pagefooter height=10\n"
                   "object text left=0 top=0 width=100 height=10 text=\"footer [PAGE#]\"\n"
                   "band summary height=10\n"
                   "object text left=0 top=0 width=100 height=10 text=\"summary [TOTAL]\"\n"
                   "band masterdata height=20 dataset=rows\n"
                   "object text left=0 top=0 width=100 height=20 text=\"row [rows.\\\"N\\\"] line [LINE#]\"\n"
                   "band pageheader height=10\n"
                   "object text left=0 top=0 width=100 height=10 text=header\n"
                   "band title height=10\n"
                   "object text left=0 top=0 width=100 height=10 text=title\n");

class Preparing : public ::testing::Test {
protected:
    // The lookup gives out the fixture's rows adapter only for the exact name rows. A failed
    // prepare comes back as an empty vector of pages.
    std::vector<PreparedPage> prepare(const ReportTemplate& report,
                                      const ReportPreparer::Progress& progress = {}) {
        ReportPreparer preparer(
            report, [this](const QString& name) { return name == u"rows" ? &rows : nullptr; }, variables,
            settings);
        auto pages = preparer.prepare(progress);
        return pages ? *pages : std::vector<PreparedPage>{};
    }
    // Writes each text as text@top, so one comparison checks both the content and the vertical
    // position.
    static QStringList texts(const PreparedPage& page) {
        QStringList result;
        for (const PageText& text : page.texts)
            result.append(QStringLiteral("%1@%2").arg(text.text).arg(text.rect.top()));
        return result;
    }

    TComponent owner;
    MemoryDataset rows{&owner, "rows", numberedRows(5)};
    TfrVariables variables;
    TFormatSettings settings;
};

} // namespace

TEST_F(Preparing, LaysOutTitleHeaderRowsSummaryAndFooterPageByPage) {
    // The summary reads TOTAL from the global list.
    variables.SetValue("TOTAL", 15.0);
    const auto pages = prepare(parse(Layout));
    ASSERT_EQ(pages.size(), 2u);
    // Title and header take 20 mm, so three rows of 20 mm fit above the footer on the first page.
    EXPECT_EQ(texts(pages[0]),
              QStringList({QStringLiteral("title@0"), QStringLiteral("header@10"),
                           QStringLiteral("row 1 line 1@20"), QStringLiteral("row 2 line 2@40"),
                           QStringLiteral("row 3 line 3@60"), QStringLiteral("footer 1@90")}));
    // On page 2 the header repeats at 0, rows 4 and 5 take 10 to 50, the summary follows at 50,
    // and the footer sits at 100 - 10 = 90 as on page 1. LINE# keeps counting across pages.
    EXPECT_EQ(texts(pages[1]), QStringList({QStringLiteral("header@0"), QStringLiteral("row 4 line 4@10"),
                                            QStringLiteral("row 5 line 5@30"),
                                            QStringLiteral("summary 15@50"), QStringLiteral("footer 2@90")}));
    EXPECT_EQ(pages[0].width, 100);
}

TEST_F(Preparing, TheTemplatesDictionaryWinsOverTheGlobalList) {
    variables.SetValue("TOTAL", 15.0);
    // The template defines total in lowercase, and it beats the global TOTAL of 15. In its value,
    // + with a text joins the number as text.
    ReportTemplate report = parse(Layout + QStringLiteral("variable name=total value=\"'own ' + 1\"\n"));
    const auto pages = prepare(report);
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(texts(pages.back()).contains(QStringLiteral("summary own 1@50")));
}

TEST_F(Preparing, AggregatesTotalTheRowsLaidOutBeforeEachBand) {
    const auto pages = prepare(parse(
        QStringLiteral("page width=100 height=100 left=0 top=0 right=0 bottom=0\n"
                       "variable name=DOUBLED value=\"SUM(rows.\\\"N\\\" * 2)\"\n"
                       "band title height=10\n"
                       "object text width=100 height=10 text=\"title [COUNT()]\"\n"
                       "band masterdata height=20 dataset=rows\n"
                       "object text width=100 height=20 text=\"row [SUM(rows.\\\"N\\\")]\"\n"
                       "band summary height=10\n"
                       "object text width=100 height=10 text=\"sum [SUM(rows.\\\"N\\\")] count [COUNT()] avg "
                       "[AVG(rows.\\\"N\\\")] min [MIN(rows.\\\"N\\\")] max [max( rows.\\\"N\\\" )] doubled "
                       "[DOUBLED]\"\n"
                       "band pagefooter height=10\n"
                       "object text width=100 height=10 text=\"page [SUM(rows.\\\"N\\\")]\"\n")));
    ASSERT_EQ(pages.size(), 2u);
    // Four rows of 20 mm fit below the title on the first page; the footers total their own page.
    EXPECT_EQ(texts(pages[0]), QStringList({QStringLiteral("title 0@0"), QStringLiteral("row 1@10"),
                                            QStringLiteral("row 3@30"), QStringLiteral("row 6@50"),
                                            QStringLiteral("row 10@70"), QStringLiteral("page 10@90")}));
    // Row bands show the running SUM: 1, 3, 6, 10 on page 1 and 15 on page 2. The title counts 0
    // rows, since none are laid out before it. The summary totals all five, with an avg of 15 / 5
    // = 3, and DOUBLED sums N * 2 to 30. Page 2's footer totals only row 5.
    EXPECT_EQ(texts(pages[1]), QStringList({QStringLiteral("row 15@0"),
                                            QStringLiteral("sum 15 count 5 avg 3 min 1 max 5 doubled 30@20"),
                                            QStringLiteral("page 5@90")}));
}

TEST_F(Preparing, AggregatesOfNoRowsAndOfNullValues) {
    // With no rows, SUM and COUNT give 0 while AVG, MIN and MAX give empty text. Of 4, null and
    // -2, COUNT() counts all 3 rows, COUNT of the field counts the 2 non-null values, and AVG is
    // (4 - 2) / 2 = 1. The sum 0.1 + 0.2 + 0.3 shows as 0.6.
    const struct {
        const char* name;
        std::vector<MemoryDataset::Row> rows;
        const char* expected;
    } cases[] = {
        {"no rows", {}, "sum 0 count 0 counted 0 avg  min  max "},
        {"nulls left out",
         {{{"N", ReportValue(4)}}, {{"N", ReportValue()}}, {{"N", ReportValue(-2)}}},
         "sum 2 count 3 counted 2 avg 1 min -2 max 4"},
        {"fractions at extended precision",
         {{{"N", ReportValue(0.1)}}, {{"N", ReportValue(0.2)}}, {{"N", ReportValue(0.3)}}},
         "sum 0.6 count 3 counted 3 avg 0.2 min 0.1 max 0.3"},
    };
    // The masterdata band has no objects, so the summary's text is the only text on the page.
    const ReportTemplate report = parse(QStringLiteral(
        "page width=100 height=1000\n"
        "band masterdata height=1 dataset=values\n"
        "band summary height=10\n"
        "object text width=100 height=10 text=\"sum [SUM(values.\\\"N\\\")] count [COUNT()] counted "
        "[COUNT(values.\\\"N\\\")] avg [AVG(values.\\\"N\\\")] min [MIN(values.\\\"N\\\")] max "
        "[MAX(values.\\\"N\\\")]\"\n"));
    for (const auto& c : cases) {
        MemoryDataset values{&owner, "values", c.rows};
        ReportPreparer preparer(
            report, [&](const QString&) { return &values; }, variables, settings);
        const auto pages = preparer.prepare();
        ASSERT_TRUE(pages && pages->size() == 1u) << c.name;
        ASSERT_EQ(pages->front().texts.size(), 1u) << c.name;
        EXPECT_EQ(pages->front().texts[0].text, QString::fromUtf8(c.expected)) << c.name;
    }
}

TEST_F(Preparing, ProgressCanCancel) {
    variables.SetValue("TOTAL", 0.0);
    std::vector<int> seen;
    ReportTemplate report = parse(Layout);
    ReportPreparer preparer(
        report, [this](const QString&) { return &rows; }, variables, settings);
    // The callback gets 1, then 2. Returning false on 2 stops the preparing, and prepare then
    // returns no value rather than the pages made so far.
    const auto pages = preparer.prepare([&](int count) {
        seen.push_back(count);
        return count < 2;
    });
    EXPECT_FALSE(pages.has_value());
    EXPECT_EQ(seen, std::vector<int>({1, 2}));
}

// Five rows of a 500 mm band on a 100 mm page give one page per row, so the preparer moves on
// rather than looking for room forever.
TEST_F(Preparing, ABandTallerThanAPageStillMovesOn) {
    const auto pages = prepare(
        parse(QStringLiteral("page width=100 height=100 left=0 top=0 right=0 bottom=0\n"
                             "band masterdata height=500 dataset=rows\n"
                             "object text left=0 top=0 width=10 height=10 text=\"[rows.\\\"N\\\"]\"\n")));
    EXPECT_EQ(pages.size(), 5u);
}

TEST_F(Preparing, TooManyPagesAreRefused) {
    // Each 100 mm band fills a whole 100 mm page, so MaxPages + 1 rows need one page more than
    // allowed.
    MemoryDataset many{&owner, "rows", numberedRows(ReportPreparer::MaxPages + 1)};
    ReportTemplate report = parse(QStringLiteral("page width=100 height=100 left=0 top=0 right=0 bottom=0\n"
                                                 "band masterdata height=100 dataset=rows\n"));
    ReportPreparer preparer(
        report, [&](const QString&) { return &many; }, variables, settings);
    // The refusal is thrown as a ReportError, not signalled by an empty result.
    EXPECT_THROW(preparer.prepare(), ReportError);
}

TEST_F(Preparing, TooManyObjectsAreRefused) {
    // A thousand lines per row of a band: the rows multiply them past the bound on the whole report.
    QString lines = QStringLiteral("page width=100 height=100 left=0 top=0 right=0 bottom=0\n"
                                   "band masterdata height=0 dataset=rows\n");
    for (int i = 0; i < 1000; ++i)
        lines += QStringLiteral("object line width=1\n");
    // Height 0 keeps every row on one page, so only the object bound is reached: MaxObjectsPlaced
    // / 1000 + 1 rows of 1000 lines each place more objects than MaxObjectsPlaced.
    MemoryDataset many{&owner, "rows",
                       numberedRows(static_cast<int>(ReportPreparer::MaxObjectsPlaced / 1000) + 1)};
    ReportTemplate report = parse(lines);
    ReportPreparer preparer(
        report, [&](const QString&) { return &many; }, variables, settings);
    EXPECT_THROW(preparer.prepare(), ReportError);
}

// Each case gets a new report and answerer. The template loads without a box, and the error
// appears only when preparing.
TEST_F(Preparing, ReportComponentShowsErrorsInItsBoxAndPreparesNoPage) {
    const struct {
        const char* name;
        QString lines;
        const char* fragment;
    } cases[] = {
        {"unknown variable",
         QStringLiteral("page\nband title height=5\nobject text text=\"[NOT_THERE_AT_ALL]\"\n"),
         "NOT_THERE_AT_ALL"},
        {"unknown dataset", QStringLiteral("page\nband masterdata height=5 dataset=nowhere\n"), "nowhere"},
        {"division by zero", QStringLiteral("page\nband title height=5\nobject text text=\"[1/0]\"\n"),
         "除数为零"},
        {"aggregate without argument",
         QStringLiteral("page\nband summary height=5\nobject text text=\"[SUM()]\"\n"), "需要一个参数"},
        {"aggregate of an aggregate",
         QStringLiteral("page\nband masterdata height=5 dataset=rows\nband summary height=5\n"
                        "object text text=\"[SUM(SUM(rows.\\\"N\\\"))]\"\n"),
         "不能用在另一个汇总函数中"},
        {"aggregate of a text",
         QStringLiteral("page\nband masterdata height=5 dataset=rows\nband summary height=5\n"
                        "object text text=\"[SUM('a')]\"\n"),
         "不是数值"},
        {"aggregate left open", QStringLiteral("page\nband summary height=5\nobject text text=\"[SUM(1]\"\n"),
         ")"},
    };
    // Each template fails only at preparing time: unknown names, division by zero, and aggregates
    // used wrongly.
    for (const auto& c : cases) {
        TfrReport report(&owner);
        QTemporaryFile file;
        ASSERT_TRUE(file.open());
        file.write(templateBytes(24, c.lines));
        file.close();
        MessageBoxAnswerer boxes;
        ASSERT_TRUE(report.LoadFromFile(file.fileName().toStdString()));
        ASSERT_TRUE(boxes.seen().empty()) << c.name;
        EXPECT_FALSE(report.PrepareReport()) << c.name;
        EXPECT_TRUE(report.PreparedPages().empty()) << c.name;
        ASSERT_EQ(boxes.seen().size(), 1) << c.name;
        EXPECT_TRUE(boxes.seen()[0].text.contains(QString::fromUtf8(c.fragment))) << c.name;
        report.ShowReport(); // the error again, and still no preview
        EXPECT_EQ(boxes.seen().size(), 2) << c.name;
    }
}

TEST_F(Preparing, DataBandsFindAdaptersAmongTheReportOwnersComponents) {
    variables.SetValue("TOTAL", 0.0);
    // The TfrReport is not given the fixture's list, so the summary's TOTAL is also set in the
    // global list that frVariables() returns.
    frVariables().SetValue("TOTAL", 1.0);
    TfrReport report(&owner); // no Dataset of its own: "rows" is found among the owner's components
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write(templateBytes(24, Layout));
    file.close();
    ASSERT_TRUE(report.LoadFromFile(file.fileName().toStdString()));
    // Two pages, as in the first test, so the owner's rows adapter with its five rows is the one
    // used.
    ASSERT_TRUE(report.PrepareReport());
    EXPECT_EQ(report.PreparedPages().size(), 2u);
}
