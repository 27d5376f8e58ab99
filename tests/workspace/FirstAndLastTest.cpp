// Ctrl+End and Ctrl+Home in the main window's two grids: one press reaches the last and the first
// document of a list far longer than a screen (read up to it, the lines following), and the last
// and first line of a document while its lines are edited, the document list staying locked where
// it was.
#include "tests/support/MainWindowFixture.h"

#include "platform/db/TField.h"
#include "platform/db/TQuery.h"
#include "platform/forms/TSpeedButton.h"
#include "platform/grid/TdxDBGrid.h"

#include <QTest>

class FirstAndLastTest : public MainWindowTest {
protected:
    static constexpr int kDocuments = 3003; // the three of company 01 and 3,000 older ones
    static constexpr int kLinesOf1001 = 62; // A001, A002 and 60 more

    void SetUp() override {
        MainWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Listed after the others, the last of them numbered 100001.
        Db().Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                  "INSERT INTO XSTGJFP1 (GSDW00, DHAO00, CKRQ00) "
                  "SELECT '01', 100000 + i, '2023-01-01 00:00:00' FROM n");
        Db().Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60) "
                  "INSERT INTO GSTJYGL1 (SPDM00, SPMC00) SELECT 'I' || (1000 + i), 'item' FROM n");
        Db().Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60) "
                  "INSERT INTO XSTGJFP2 (GSDW00, DHAO00, SPDM00, SPMC00, DJIA00, SL0000, JE0000, SE0000) "
                  "SELECT '01', 1001, 'I' || (1000 + i), 'item', 1, 1, 1, 0.17 FROM n");
    }

    static void pressOn(TdxDBGrid* grid, Qt::Key key) { QTest::keyClick(grid, key, Qt::ControlModifier); }
    static double number() { return dm->qry_xstgjfp1->FieldByName("DHAO00")->AsFloat(); }
    static std::string item() { return dm->qry_xstgjfp2->FieldByName("SPDM00")->AsString(); }
};

TEST_P(FirstAndLastTest, DocumentListGoesToItsLastAndFirstDocumentInOnePress) {
    showWindow("01");
    TdxDBGrid* documents = m_window->dbg_xstykfp1;
    documents->setFocus();
    for (int press = 0; press < 3; ++press)
        QTest::keyClick(documents, Qt::Key_PageDown);
    ASSERT_FALSE(dm->qry_xstgjfp1->AllFetched()) << "paging reads only what it shows";

    pressOn(documents, Qt::Key_End);
    EXPECT_TRUE(dm->qry_xstgjfp1->AllFetched());
    EXPECT_EQ(dm->qry_xstgjfp1->RecordIndex(), kDocuments - 1);
    EXPECT_EQ(number(), 100001);
    EXPECT_EQ(documents->model()->rowCount(), kDocuments);
    EXPECT_EQ(documents->currentIndex().row(), kDocuments - 1);
    EXPECT_EQ(m_window->dbg_xstgjfp2->model()->rowCount(), 0) << "the lines of 100001";

    pressOn(documents, Qt::Key_Home);
    EXPECT_EQ(dm->qry_xstgjfp1->RecordIndex(), 0);
    EXPECT_EQ(number(), 1002);
    EXPECT_EQ(documents->currentIndex().row(), 0);
    EXPECT_EQ(item(), "A001") << "the lines of 1002 (its other item is unknown)";
    EXPECT_EQ(dm->qry_xstgjfp1->FetchedCount(), kDocuments) << "nothing read again";
}

TEST_P(FirstAndLastTest, LineGridGoesToItsLastAndFirstLineInBothModes) {
    struct Case {
        const char* mode;
        bool editing; // in edit mode, the price editor of the first line open with a new price
    };
    for (const Case& c : {Case{"browse", false}, Case{"edit", true}}) {
        showWindow("01");
        selectDocument(1001);
        const int document = dm->qry_xstgjfp1->RecordIndex();
        TdxDBGrid* lines = m_window->dbg_xstgjfp2;
        if (c.editing) {
            click(m_window->sb_edit);
            lines->setFocus();
            lines->SetFocusedColumn(2);
            lines->ShowEditor();
            typeIntoEditor("7");
        } else {
            lines->setFocus();
        }

        pressOnLines(Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(dm->qry_xstgjfp2->RecordIndex(), kLinesOf1001 - 1) << c.mode;
        EXPECT_EQ(item(), "I1060") << c.mode;
        EXPECT_EQ(lines->currentIndex().row(), kLinesOf1001 - 1) << c.mode;
        EXPECT_EQ(lines->InplaceEditor(), nullptr) << c.mode;
        // The line left was recomputed and posted into the line cache, as any move posts it.
        const TQuery* query = dm->qry_xstgjfp2;
        EXPECT_EQ(query->RecordValue(0, query->FieldByName("JE0000")->Index()).AsFloat(),
                  c.editing ? 280 : 500)
            << c.mode;
        EXPECT_EQ(query->UpdatesPending(), c.editing) << c.mode;

        pressOnLines(Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(dm->qry_xstgjfp2->RecordIndex(), 0) << c.mode;
        EXPECT_EQ(item(), "A001") << c.mode;
        EXPECT_EQ(lines->FocusedColumn(), c.editing ? 2 : 0) << c.mode;
        // The document list stays where it was, locked while lines are edited.
        EXPECT_EQ(dm->qry_xstgjfp1->RecordIndex(), document) << c.mode;
        EXPECT_EQ(number(), 1001) << c.mode;
        EXPECT_EQ(m_window->dbg_xstykfp1->isEnabled(), !c.editing) << c.mode;
        closeWindow();
    }
}

MOCUNA_DATABASE_TEST_SUITE(FirstAndLastTest);
