// Printing the current document from the main window: the template looked up in the current
// directory at each print, the totals handed to the report from the line grid's footers (cached
// changes included), the print view of the current document, a printout whose totals are the sums
// of its printed lines (on paper through a PDF printer and in the prepared pages), document numbers
// shown and printed alike, whole ones with all their digits, and a missing or empty template.
#include "tests/support/DocumentNumberTexts.h"
#include "tests/support/LocalizedNumber.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/workspace/PrintedDocument.h"

#include "platform/db/TField.h"
#include "platform/db/TParams.h"
#include "platform/db/TQuery.h"
#include "platform/forms/TSpeedButton.h"
#include "platform/grid/TdxDBGrid.h"
#include "platform/report/PreparedPage.h"
#include "platform/report/TfrPreviewForm.h"
#include "platform/report/TfrReport.h"
#include "platform/report/TfrVariables.h"
#include "sql/HostDatabase.h"
#include "tests/support/PrintDialogAnswerer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

namespace {
// This is the one prompt the window shows when the template cannot be used. The two template tests
// expect it both for a file absent from the current directory and for a file of zero bytes.
const char* const kNoTemplate = "没有调到报表文件(kvo_xstgjfp.frf)！";
} // namespace

class PrintTest : public MainWindowTest {
protected:
    // Each test starts in a temporary directory that holds a copy of the template under the name
    // the window looks for. m_withoutTemplate stays empty for the tests that move there.
    void SetUp() override {
        MainWindowTest::SetUp();
        // The directory is saved before any assertion can return early, so TearDown has a
        // directory to go back to.
        m_previousDir = QDir::currentPath();
        ASSERT_TRUE(m_withTemplate.isValid() && m_withoutTemplate.isValid());
        ASSERT_TRUE(QFile::copy(MOCUNA_TEMPLATE, m_withTemplate.filePath("kvo_xstgjfp.frf")));
        // The window looks the template up in the current directory at each print, so this is what
        // makes it found.
        QDir::setCurrent(m_withTemplate.path());
    }
    void TearDown() override {
        QDir::setCurrent(m_previousDir);
        MainWindowTest::TearDown();
    }

    // Clicks "打印", hands the preview to `drive` when it shows and closes it; returns how many
    // previews were shown.
    int print(const std::function<void(TfrPreviewForm&)>& drive = {}) {
        int previews = 0;
        // A timer polls every 5 ms while the click runs, since the preview keeps the event loop
        // turning. Each tick lets drive act on every visible preview and closes it, which lets
        // click return. A closed preview is no longer visible, so it is counted once. When nothing
        // shows, 0 is returned.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* preview = qobject_cast<TfrPreviewForm*>(window);
                if (preview && preview->isVisible()) {
                    ++previews;
                    if (drive)
                        drive(*preview);
                    preview->Close();
                }
            }
        });
        closer.start(5);
        click(m_window->sb_print);
        return previews;
    }
    // The report variables stay set between prints, so a value may be left over from an earlier
    // print, as the missing-template test relies on.
    static double variable(const char* name) {
        return static_cast<double>(frVariables().Value(name).toNumber());
    }
    // Walks the print view from its first row and leaves its cursor at the end, giving one value
    // per printed row.
    std::vector<double> printViewColumn(const char* field) {
        std::vector<double> values;
        TQuery* view = dm->qry_xsvgjfp0;
        for (view->First(); !view->Eof(); view->Next())
            values.push_back(view->FieldByName(field)->AsFloat());
        return values;
    }

    QString m_previousDir;
    QTemporaryDir m_withTemplate;
    QTemporaryDir m_withoutTemplate;
};

// Raising A002's quantity to 85 makes the footer total 40 + 85 = 125 pieces, and 125 / 50 = 2.5 in
// SL_JIAN. The print view holds the document's two lines.
TEST_P(PrintTest, HandsTheFooterTotalsToTheReport) {
    Db().Database().ExecSQL(
        "UPDATE XSTGJFP2 SET SL0000=85 WHERE GSDW00='01' AND DHAO00=1001 AND SPDM00='A002'");
    showWindow("01");
    selectDocument(1001); // quantities 40 and 85
    EXPECT_EQ(print(), 1);
    EXPECT_EQ(variable("SL_TIAO"), 125);
    EXPECT_EQ(variable("SL_JIAN"), 2.5);
    EXPECT_EQ(variable("JE"), 1400);
    EXPECT_EQ(printViewColumn("DHAO00"), (std::vector<double>{1001, 1001}));
    EXPECT_FALSE(m_window->frReport1->PreparedPages().empty());
}

// The amount is changed in the line query without posting. JE takes the change from the grid
// footer (1000 + 900 = 1900), while the print view, read from the database, still has 500 and 900.
TEST_P(PrintTest, UnsavedChangesAreInTheTotalsButNotInThePrintedRows) {
    showWindow("01");
    selectDocument(1001);
    click(m_window->sb_edit);
    dm->qry_xstgjfp2->FieldByName("JE0000")->SetAsFloat(1000); // A001, stored 500
    EXPECT_EQ(print(), 1);
    EXPECT_EQ(variable("JE"), 1900);
    EXPECT_EQ(printViewColumn("JE0000"), (std::vector<double>{500, 900}));
    EXPECT_EQ(dm->qry_xstgjfp2->State(), dsEdit) << "printing leaves the pending edit alone";
}

TEST_P(PrintTest, PrintedTotalsAreTheSumsOfThePrintedLines) {
    FillSampleData(Db().Database(), {.documents = 0});
    // Document 4003.5 of company 04 gets two lines with fractional values: their sums are 10.5
    // pieces, 124.5 in amount and 21.16 in tax.
    Db().Database().ExecuteScript(R"SQL(
INSERT INTO XSTGJFP1 (GSDW00, DHAO00, CKRQ00) VALUES ('04', 4003.5, '2024-03-08 00:00:00');
INSERT INTO XSTGJFP2 (GSDW00, DHAO00, SPDM00, SPMC00, DJIA00, SL0000, JE0000, SE0000)
    VALUES ('04', 4003.5, 'A001', '红塔山', 3.1, 7.5, 23.25, 3.95);
INSERT INTO XSTGJFP2 (GSDW00, DHAO00, SPDM00, SPMC00, DJIA00, SL0000, JE0000, SE0000)
    VALUES ('04', 4003.5, 'A002', '中华', 33.75, 3, 101.25, 17.21);
)SQL");
    // The unsaved-price case differs from the first case only in the edit, which raises
    // footerAmount from 5300 to 5900.
    const struct {
        const char* name;
        const char* company;
        double document;
        bool changePrice; // the first line's price changed to 100 and not saved
        const char* number;
        size_t lines;
        double footerAmount; // the line grid's, which leaves out unknown items and holds the change
    } cases[] = {
        {"sample-unknown-item", "4301", HostSample::WithUnknownItem, false, "9000005", 3, 5300},
        {"sample-unsaved-price", "4301", HostSample::WithUnknownItem, true, "9000005", 3, 5900},
        {"small-unknown-item", "01", 1002, false, "1002", 2, 400},
        {"fractional-number", "04", 4003.5, false, "4003.5", 2, 124.5},
    };
    QTemporaryDir pdfs;
    for (const auto& c : cases) {
        showWindow(c.company);
        selectDocument(c.document);
        TdxDBGrid* documents = m_window->dbg_xstykfp1;
        // The number is taken as the document grid shows it, before printing, to be matched with
        // the printed number.
        const QString shownNumber = cellText(documents, documents->currentIndex().row(), 0);
        if (c.changePrice) {
            click(m_window->sb_edit);
            // F2 may already open the in-place editor; ShowEditor is the fallback, so the typed
            // price goes into an editor.
            pressOnLines(Qt::Key_F2);
            if (!m_window->dbg_xstgjfp2->InplaceEditor())
                m_window->dbg_xstgjfp2->ShowEditor();
            typeIntoEditor("100");
            pressOnLines(Qt::Key_Down);
        }
        const QString pdf = pdfs.filePath(QString::fromUtf8(c.name) + QStringLiteral(".pdf"));
        PrintDialogAnswerer dialogs;
        // drive sends the preview's printer to a PDF file and prints while the preview is open.
        // The PDF's page count is then compared with the prepared pages.
        EXPECT_EQ(print([&](TfrPreviewForm& preview) {
                      preview.Printer().setOutputFormat(QPrinter::PdfFormat);
                      preview.Printer().setOutputFileName(pdf);
                      EXPECT_TRUE(preview.Print()) << c.name;
                  }),
                  1)
            << c.name;
        const auto& pages = m_window->frReport1->PreparedPages();
        EXPECT_EQ(PrintDialogAnswerer::pdfPageSizes(pdf).size(), pages.size()) << c.name;

        // The 合计 row and the line of totals must equal the sums of the printed lines as formatted
        // strings, whatever the grid footer holds.
        const PrintedDocument printed(pages);
        EXPECT_EQ(printed.number, Localized(QString::fromUtf8(c.number))) << c.name;
        EXPECT_EQ(printed.number, shownNumber) << c.name;
        EXPECT_EQ(printed.lines.size(), c.lines) << c.name;
        EXPECT_EQ(printed.totalQuantity, printed.quantitySum()) << c.name;
        EXPECT_EQ(printed.totalAmount, printed.amountSum()) << c.name;
        EXPECT_EQ(printed.totalTax, printed.taxSum()) << c.name;
        EXPECT_EQ(printed.summaryQuantity, printed.quantitySum()) << c.name;
        EXPECT_EQ(printed.summaryPacks, printed.packsOfQuantitySum()) << c.name;
        EXPECT_EQ(printed.summaryAmount, printed.amountSum()) << c.name;
        // The variables still come from the line grid, for templates that print them.
        EXPECT_EQ(variable("JE"), c.footerAmount) << c.name;
    }
}

TEST_P(PrintTest, WholeDocumentNumbersShowAndPrintWithAllTheirDigits) {
    // Each number is bound as a float parameter so the stored value keeps all its digits. Each
    // document gets one line so that it prints.
    for (const auto& c : kDocumentNumberTexts) {
        TParams document;
        document.CreateParam(ftFloat, "DHAO00").SetAsFloat(c.number);
        Db().Database().ExecSQL("INSERT INTO XSTGJFP1 (GSDW00, DHAO00, CKRQ00) "
                                "VALUES ('04', :DHAO00, '2024-03-08 00:00:00')",
                                document);
        Db().Database().ExecSQL(
            "INSERT INTO XSTGJFP2 (GSDW00, DHAO00, SPDM00, SPMC00, DJIA00, SL0000, JE0000, "
            "SE0000) VALUES ('04', :DHAO00, 'A001', '红塔山', 1, 1, 1, 0.17)",
            document);
    }
    showWindow("04");
    for (const auto& c : kDocumentNumberTexts) {
        selectDocument(c.number);
        TdxDBGrid* documents = m_window->dbg_xstykfp1;
        // The shown text and the printed text are both compared with the same localized text.
        EXPECT_EQ(cellText(documents, documents->currentIndex().row(), 0).toStdString(), Localized(c.text))
            << c.name;
        EXPECT_EQ(print(), 1) << c.name;
        EXPECT_EQ(PrintedDocument(m_window->frReport1->PreparedPages()).number.toStdString(),
                  Localized(c.text))
            << c.name;
    }
}

// Company 09 has no documents. The totals are zero, the print view's document parameter is 0 and
// the view has no rows. How many previews show is not checked.
TEST_P(PrintTest, EmptyListPrintsZeroTotalsOverNoRows) {
    showWindow("09", "R");
    print();
    EXPECT_EQ(variable("SL_TIAO"), 0);
    EXPECT_EQ(variable("SL_JIAN"), 0);
    EXPECT_EQ(variable("JE"), 0);
    EXPECT_EQ(dm->qry_xsvgjfp0->ParamByName("DHAO00").AsFloat(), 0);
    EXPECT_TRUE(dm->qry_xsvgjfp0->IsEmpty());
}

TEST_P(PrintTest, TwoPrintsKeepOneEntryPerName) {
    showWindow("01");
    selectDocument(1001);
    print();
    // A second print replaces the variables' values instead of adding entries, so SL_TIAO is
    // 1002's 40.
    const int entries = frVariables().Count();
    selectDocument(1002);
    print();
    EXPECT_EQ(frVariables().Count(), entries);
    EXPECT_EQ(variable("SL_TIAO"), 40);
}

// 60 is 1001's total from the first print, not 1002's 40, so with no template the totals are not
// handed over. The print view is still reopened for 1002. Going back to the template directory
// makes the next print show a preview again.
TEST_P(PrintTest, MissingTemplateIsLookedUpInTheCurrentDirectoryAndKeepsThePreviousTotals) {
    showWindow("01");
    selectDocument(1001);
    print();
    QDir::setCurrent(m_withoutTemplate.path());
    selectDocument(1002);
    EXPECT_EQ(print(), 0);
    EXPECT_EQ(boxTexts(), QStringList{kNoTemplate});
    EXPECT_EQ(variable("SL_TIAO"), 60) << "the previous print's totals stay";
    EXPECT_TRUE(dm->qry_xsvgjfp0->Active()) << "the print view was read again all the same";
    EXPECT_EQ(printViewColumn("DHAO00"), (std::vector<double>{1002, 1002}));
    QDir::setCurrent(m_withTemplate.path());
    EXPECT_EQ(print(), 1);
}

TEST_P(PrintTest, EmptyTemplateIsReportedAsMissing) {
    showWindow("01");
    selectDocument(1001);
    print();
    // A zero-length file of the right name gets the same prompt as no file at all.
    QFile empty(m_withoutTemplate.filePath("kvo_xstgjfp.frf"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    QDir::setCurrent(m_withoutTemplate.path());
    EXPECT_EQ(print(), 0);
    EXPECT_EQ(boxTexts(), QStringList{kNoTemplate});
}

MOCUNA_DATABASE_TEST_SUITE(PrintTest);
