// Printing the current document from the main window: the template looked up in the current
// directory at each print, the totals handed to the report from the line grid's footers (cached
// changes included), the print view of the current document, and a missing or empty template.
#include "tests/workspace/MainWindowFixture.h"

#include "platform/db/TField.h"
#include "platform/db/TQuery.h"
#include "platform/forms/TSpeedButton.h"
#include "platform/report/PreparedPage.h"
#include "platform/report/TfrPreviewForm.h"
#include "platform/report/TfrReport.h"
#include "platform/report/TfrVariables.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

namespace {
const char* const kNoTemplate = "没有调到报表文件(kvo_xstgjfp.frf)！";
} // namespace

class PrintTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        m_previousDir = QDir::currentPath();
        ASSERT_TRUE(m_withTemplate.isValid() && m_withoutTemplate.isValid());
        ASSERT_TRUE(QFile::copy(MOCUNA_TEMPLATE, m_withTemplate.filePath("kvo_xstgjfp.frf")));
        QDir::setCurrent(m_withTemplate.path());
    }
    void TearDown() override {
        QDir::setCurrent(m_previousDir);
        MainWindowTest::TearDown();
    }

    // Clicks "打印" and closes the preview when it shows; returns how many previews were shown.
    int print() {
        int previews = 0;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* preview = qobject_cast<TfrPreviewForm*>(window);
                if (preview && preview->isVisible()) {
                    ++previews;
                    preview->Close();
                }
            }
        });
        closer.start(5);
        click(m_window->sb_print);
        return previews;
    }
    static double variable(const char* name) {
        return static_cast<double>(frVariables().Value(name).toNumber());
    }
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
    const int entries = frVariables().Count();
    selectDocument(1002);
    print();
    EXPECT_EQ(frVariables().Count(), entries);
    EXPECT_EQ(variable("SL_TIAO"), 40);
}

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
    QFile empty(m_withoutTemplate.filePath("kvo_xstgjfp.frf"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    QDir::setCurrent(m_withoutTemplate.path());
    EXPECT_EQ(print(), 0);
    EXPECT_EQ(boxTexts(), QStringList{kNoTemplate});
}

MOCUNA_DATABASE_TEST_SUITE(PrintTest);
