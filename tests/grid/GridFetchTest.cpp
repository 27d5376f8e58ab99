// Reading the lines: without edgoLoadAllRecords the grid asks its query only for the rows it shows
// (more as it scrolls, a read-ahead batch at a time), with it every record is read and the footer
// covers them all. Ctrl+End reads up to the last line in one press, Ctrl+Home goes back to the first
// without reading again.
#include "platform/db/TField.h"
#include "platform/db/TQuery.h"
#include "tests/grid/LineGridWindow.h"
#include "tests/support/LocalizedNumber.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>

namespace {
// The line grid over a cached-update query of a table of item lines, on every driver.
class GridFetchTest : public DatabaseTest, public LineGridWindow {
protected:
    static constexpr int total = 300;

    GridFetchTest() : LineGridWindow(lineQuery) {}
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Db().Exec(
            "CREATE TABLE LINES (ID INTEGER, SPDM00 VARCHAR(8), SPMC00 VARCHAR(30), DJIA00 DOUBLE PRECISION,"
            " SL0000 DOUBLE PRECISION, JE0000 DOUBLE PRECISION, SE0000 DOUBLE PRECISION)");
        activate();
    }
    void TearDown() override {
        // The form frees the query before the database goes.
        m_form.reset();
        DatabaseTest::TearDown();
    }
    static TDataSet* lineQuery(TComponent* form) {
        auto* query = new TQuery(form);
        query->SetName("qry_xstgjfp2");
        query->SetDatabaseName("kvo");
        query->SetCachedUpdates(true);
        query->SQL().Add("SELECT SPDM00, SPMC00, DJIA00, SL0000, JE0000, SE0000 FROM LINES ORDER BY ID");
        return query;
    }

    void fillLines() {
        Db().Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                  "INSERT INTO LINES (ID, SPDM00, SPMC00, DJIA00, SL0000, JE0000, SE0000) "
                  "SELECT i, 'C' || i, 'name', 1, 1, 2, 0 FROM n");
    }
    int shownRows() const { return m_grid->viewport()->height() / m_grid->rowHeight(0) + 1; }
};
} // namespace

TEST_P(GridFetchTest, ReadsOnlyTheRowsShown) {
    m_grid->SetOptionsDB({edgoCancelOnExit, edgoUseBookmarks});
    fillLines();
    m_lines->Open();
    QApplication::processEvents();
    EXPECT_FALSE(m_lines->AllFetched());
    EXPECT_GE(m_lines->FetchedCount(), shownRows());
    EXPECT_LE(m_lines->FetchedCount(), 2 * shownRows() + 1);
    EXPECT_EQ(m_grid->model()->rowCount(), m_lines->FetchedCount());
    EXPECT_EQ(cellText(0, 0), "C1");

    // Paging down past the rows read reads further ones, still not all.
    const int before = m_lines->FetchedCount();
    for (int i = 0; i < 3; ++i)
        press(Qt::Key_PageDown);
    QApplication::processEvents();
    EXPECT_GT(m_lines->FetchedCount(), before);
    EXPECT_FALSE(m_lines->AllFetched());
    EXPECT_EQ(m_lines->RecordIndex(), m_grid->currentIndex().row());
}

TEST_P(GridFetchTest, PagingTheBarDownMovesWholePagesWhileRowsRemain) {
    m_grid->SetOptionsDB({edgoCancelOnExit, edgoUseBookmarks});
    fillLines();
    m_lines->Open();
    QApplication::processEvents();
    QScrollBar* bar = m_grid->verticalScrollBar();
    // The first page may end where the first screen read ends; from then on the rows are read ahead.
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QApplication::processEvents();
    for (int page = 2; page <= 6; ++page) {
        const int before = bar->value();
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QApplication::processEvents();
        EXPECT_EQ(bar->value(), before + bar->pageStep()) << "page " << page;
    }
    EXPECT_FALSE(m_lines->AllFetched());
    EXPECT_LE(m_lines->FetchedCount(), bar->value() + shownRows() + TdxDBGrid::kReadAheadRows);
}

// Rows come into the view a read-ahead batch at a time, each time laying the view out again, and
// never more than one batch past the rows shown.
TEST_P(GridFetchTest, ScrollingToTheEndReadsAheadABatchAtATime) {
    m_grid->SetOptionsDB({edgoCancelOnExit, edgoUseBookmarks});
    fillLines();
    m_lines->Open();
    QApplication::processEvents();
    int reads = 0;
    QObject::connect(m_grid->model(), &QAbstractItemModel::rowsInserted, [&reads] { ++reads; });
    QScrollBar* bar = m_grid->verticalScrollBar();
    for (int page = 0; page < total && bar->value() < bar->maximum(); ++page) {
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QApplication::processEvents();
        ASSERT_LE(m_lines->FetchedCount(), bar->value() + shownRows() + TdxDBGrid::kReadAheadRows)
            << "page " << page;
    }
    EXPECT_EQ(m_grid->model()->rowCount(), total);
    // The view's own read of a screen where the first screen ends, then one read per batch.
    EXPECT_LE(reads, 1 + (total + TdxDBGrid::kReadAheadRows - 1) / TdxDBGrid::kReadAheadRows);
}

TEST_P(GridFetchTest, LoadAllRecordsReadsEveryLine) {
    fillLines();
    m_lines->Open();
    EXPECT_TRUE(m_lines->AllFetched());
    EXPECT_EQ(m_grid->model()->rowCount(), total);
    EXPECT_EQ(m_grid->SummaryFooterValue(m_price), total);
    EXPECT_EQ(m_grid->SummaryFooterText(m_amount), Localized("600.00"));
}

TEST_P(GridFetchTest, SwitchingLoadAllOnReadsTheRest) {
    m_grid->SetOptionsDB({edgoCancelOnExit, edgoUseBookmarks});
    fillLines();
    m_lines->Open();
    ASSERT_FALSE(m_lines->AllFetched());
    m_grid->SetOptionsDB({edgoCancelOnExit, edgoUseBookmarks, edgoLoadAllRecords});
    EXPECT_TRUE(m_lines->AllFetched());
    EXPECT_EQ(m_grid->model()->rowCount(), total);
}

TEST_P(GridFetchTest, CtrlEndGoesToTheLastLineInOnePressAndCtrlHomeBackToTheFirst) {
    struct Case {
        const char* mode;
        bool editing; // with the price editor open on the first line, holding a new price
    };
    fillLines();
    m_grid->SetOptionsDB({edgoCancelOnExit, edgoUseBookmarks});
    for (const Case& c : {Case{"whole lines", false}, Case{"cell editing", true}}) {
        m_lines->Close();
        m_lines->Open();
        const int price = m_lines->FieldByName("DJIA00")->Index();
        setEditMode(c.editing);
        activate();
        // Keys other than these two still read only what they show.
        for (const int key : {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Up, Qt::Key_End, Qt::Key_Home})
            press(key);
        QApplication::processEvents();
        ASSERT_FALSE(m_lines->AllFetched()) << c.mode;
        EXPECT_LE(m_lines->FetchedCount(),
                  m_grid->verticalScrollBar()->value() + shownRows() + TdxDBGrid::kReadAheadRows)
            << c.mode;
        const int focused = m_grid->FocusedColumn();
        if (c.editing) {
            m_lines->First();
            m_grid->SetFocusedColumn(2);
            type("7");
            ASSERT_NE(m_grid->InplaceEditor(), nullptr);
        }

        const QSignalSpy inserted(m_grid->model(), &QAbstractItemModel::rowsInserted);
        press(Qt::Key_End, Qt::ControlModifier);
        EXPECT_TRUE(m_lines->AllFetched()) << c.mode;
        EXPECT_EQ(m_lines->RecordIndex(), total - 1) << c.mode;
        EXPECT_EQ(m_lines->FieldByName("SPDM00")->AsString(), "C300") << c.mode;
        EXPECT_EQ(m_grid->model()->rowCount(), total) << c.mode;
        EXPECT_EQ(inserted.size(), 1) << c.mode << ": the rows read arrive in one insertion";
        EXPECT_EQ(m_grid->currentIndex().row(), total - 1) << c.mode;
        EXPECT_TRUE(m_grid->viewport()->rect().contains(m_grid->visualRect(m_grid->currentIndex())))
            << c.mode;
        EXPECT_EQ(m_grid->InplaceEditor(), nullptr) << c.mode;
        EXPECT_EQ(m_grid->FocusedColumn(), c.editing ? 2 : focused) << c.mode;
        // The line left was posted, as any move posts it.
        EXPECT_EQ(m_lines->RecordValue(0, price).AsFloat(), c.editing ? 7 : 1) << c.mode;
        EXPECT_EQ(m_lines->UpdatesPending(), c.editing) << c.mode;

        press(Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(m_lines->RecordIndex(), 0) << c.mode;
        EXPECT_EQ(m_grid->currentIndex().row(), 0) << c.mode;
        EXPECT_EQ(m_grid->verticalScrollBar()->value(), 0) << c.mode;
        EXPECT_EQ(m_grid->model()->rowCount(), total) << c.mode;
    }
}

MOCUNA_DATABASE_TEST_SUITE(GridFetchTest);
