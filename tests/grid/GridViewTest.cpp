// Line grid display: cell texts through the field's text or the column's display format, footer
// summaries over the lines as the dataset presents them, whole-line against single-cell selection,
// auto width as proportions, and the focused column counted in the order the columns are shown.
#include "tests/grid/GridFixture.h"

#include "platform/db/TField.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTest>

namespace {
// An empty subclass, so that the tests below run under their own suite name on the GridTest
// fixture.
class GridViewTest : public GridTest {};

// Collects what a widget paints.
struct PaintedRegion : QObject {
    // As an event filter it sees each event of the widget before the widget handles it.
    explicit PaintedRegion(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(event)->region();
        // Returning false lets the widget go on to paint; the filter only records.
        return false;
    }
    // The union of every region painted since construction; it starts empty.
    QRegion region;
};

// The quantities sum to 15.5, the amounts to 3000.75 and the taxes to 510.13, the totals the
// footer test expects; the second price is negative so that the negative section of the format is
// used.
const std::vector<LineRow> twoLines = {{"A001", "红塔山", 1234.5, 12.5, 1000.25, 170.04},
                                       {"A002", "中华", -1234.5, 3, 2000.5, 340.09}};
} // namespace

TEST_F(GridViewTest, CellsShowFieldTextOrDisplayFormat) {
    openLines(twoLines);
    EXPECT_EQ(cellText(0, 0).toStdString(), "A001");
    EXPECT_EQ(cellText(0, 1).toStdString(), "红塔山");
    // The price column carries the format ",0.000000;-,0.000000", so 1234.5 gets a thousands
    // separator and six decimals.
    EXPECT_EQ(cellText(0, 2).toStdString(), Localized("1,234.500000"));
    EXPECT_EQ(cellText(1, 2).toStdString(), Localized("-1,234.500000"));
    // The quantity column has no display format, so 12.5 is not padded to a fixed count of
    // decimals.
    EXPECT_EQ(cellText(0, 3).toStdString(), Localized("12.5"));
    EXPECT_EQ(cellText(0, 4).toStdString(), Localized("1,000.25"));
    // The amount format has two decimals, so 2000.5 is padded to 2000.50.
    EXPECT_EQ(cellText(1, 4).toStdString(), Localized("2,000.50"));
    const QModelIndex code = m_grid->model()->index(0, 0);
    const QModelIndex amount = m_grid->model()->index(0, 4);
    // The text columns align left and the currency columns align right.
    EXPECT_TRUE(code.data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignLeft);
    EXPECT_TRUE(amount.data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
    // The header shows the caption given to the column, not the field name DJIA00.
    EXPECT_EQ(m_grid->model()->headerData(2, Qt::Horizontal).toString().toStdString(), "单价（条）");
}

TEST_F(GridViewTest, EmptyValueShowsEmptyCell) {
    openRows({{"A001", {}, {}, {}, {}, {}}});
    // An empty value gives an empty cell even in a column with a display format, not a formatted
    // zero.
    EXPECT_EQ(cellText(0, 2), "");
    EXPECT_EQ(cellText(0, 4), "");
}

TEST_F(GridViewTest, FooterTextsOverEveryLine) {
    struct Case {
        std::vector<LineRow> rows;
        std::string count, quantity, amount, tax;
    };
    const Case cases[] = {{{}, "合计：", " 0.00", "0.00", "0.00"},
                          {twoLines, "合计：", " 15.50", "3000.75", "510.13"}};
    for (const Case& c : cases) {
        // Each case closes the lines first so that the new opening reads only that case's rows.
        m_lines->Close();
        openLines(c.rows);
        EXPECT_EQ(m_grid->SummaryFooterText(m_price), c.count);
        EXPECT_EQ(m_grid->SummaryFooterText(m_quantity), Localized(c.quantity));
        EXPECT_EQ(m_grid->SummaryFooterText(m_amount), Localized(c.amount));
        EXPECT_EQ(m_grid->SummaryFooterText(m_tax), Localized(c.tax));
        // The count footer's value is the number of lines, 0 and then 2, even though its text
        // holds no number.
        EXPECT_EQ(m_grid->SummaryFooterValue(m_price), static_cast<long double>(c.rows.size()));
    }
    // The two-line case is still open after the loop, so this is 12.5 + 3.
    EXPECT_EQ(m_grid->SummaryFooterValue(m_quantity), 15.5L);
}

TEST_F(GridViewTest, FooterCountsCachedChanges) {
    openLines(twoLines);
    m_lines->Edit();
    m_lines->FieldByName("JE0000")->SetAsFloat(1.25);
    // The amount is edited from 1000.25 to 1.25 and not yet posted, yet the sum is already 1.25 +
    // 2000.5 = 2001.75, so the footer reads the record being edited.
    EXPECT_EQ(m_grid->SummaryFooterText(m_amount), Localized("2001.75"));
    m_lines->Post();
    m_lines->Last();
    m_lines->Delete();
    // Deleting the last line leaves only the edited first line: amount 1.25, quantity 12.5 and a
    // count of 1.
    EXPECT_EQ(m_grid->SummaryFooterText(m_amount), Localized("1.25"));
    EXPECT_EQ(m_grid->SummaryFooterText(m_quantity), Localized(" 12.50"));
    EXPECT_EQ(m_grid->SummaryFooterValue(m_price), 1.0L);
}

TEST_F(GridViewTest, FooterSumsAtExtendedPrecision) {
    // 0.1 three times: the double sum is 0.30000000000000004, the extended one is closer to 0.3.
    openLines({{"A", "a", 0, 0.1, 0, 0}, {"B", "b", 0, 0.1, 0, 0}, {"C", "c", 0, 0.1, 0, 0}});
    const long double sum = m_grid->SummaryFooterValue(m_quantity);
    // Equal to 0.1 widened and then tripled in long double, so each value is added at extended
    // precision.
    EXPECT_EQ(sum, static_cast<long double>(0.1) * 3);
    EXPECT_NE(sum, static_cast<long double>(0.1 + 0.1 + 0.1));
}

TEST_F(GridViewTest, RowSelectHighlightsLineAndOpensNoEditor) {
    openLines(twoLines);
    m_grid->SetFocusedColumn(4);
    // With whole-line selection the focused column stays 0 whatever column is asked for.
    EXPECT_EQ(m_grid->FocusedColumn(), 0);
    EXPECT_TRUE(m_grid->selectionModel()->isRowSelected(0, QModelIndex()));
    // A digit typed while browsing opens no editor and leaves the lines browsing.
    press(Qt::Key_5);
    EXPECT_EQ(m_grid->InplaceEditor(), nullptr);
    EXPECT_EQ(m_lines->State(), dsBrowse);
}

TEST_F(GridViewTest, CellSelectFocusesOneCellAndTypingEdits) {
    openLines(twoLines);
    // Edit mode swaps whole-line selection for single-cell selection, so only the focused cell is
    // selected.
    setEditMode(true);
    m_grid->SetFocusedColumn(2);
    EXPECT_EQ(m_grid->FocusedColumn(), 2);
    EXPECT_FALSE(m_grid->selectionModel()->isRowSelected(0, QModelIndex()));
    EXPECT_TRUE(m_grid->selectionModel()->isSelected(m_grid->model()->index(0, 2)));
    // The first digit opens the in-place editor already holding that digit and puts the lines into
    // edit state.
    press(Qt::Key_5);
    ASSERT_NE(m_grid->InplaceEditor(), nullptr);
    EXPECT_EQ(m_grid->InplaceEditor()->text(), "5");
    EXPECT_EQ(m_lines->State(), dsEdit);
}

TEST_F(GridViewTest, HeaderClickNeitherSortsNorSelects) {
    // The lines come in reverse code order, so a sort on the code column would swap them.
    openLines({twoLines[1], twoLines[0]});
    setEditMode(true);
    QHeaderView* header = m_grid->horizontalHeader();
    // The middle of the first header section, in the coordinates of the header's viewport.
    const QPoint middle(header->sectionViewportPosition(0) + header->sectionSize(0) / 2,
                        header->height() / 2);
    for (int click = 0; click < 2; ++click)
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, middle);
    EXPECT_EQ(cellText(0, 0), "A002");
    EXPECT_EQ(cellText(1, 0), "A001");
    EXPECT_FALSE(m_grid->selectionModel()->isColumnSelected(0, QModelIndex()));
    // The current record stays on the first line as it is shown.
    EXPECT_EQ(m_lines->RecordIndex(), 0);
}

TEST_F(GridViewTest, InvertSelectWinsOverRowSelect) {
    m_grid->SetOptionsView({edgoAutoWidth, edgoRowSelect, edgoInvertSelect});
    // When both options are asked for, edgoRowSelect is dropped and edgoInvertSelect is kept.
    EXPECT_FALSE(m_grid->OptionsView().Contains(edgoRowSelect));
    EXPECT_TRUE(m_grid->OptionsView().Contains(edgoInvertSelect));
}

TEST_F(GridViewTest, FocusedColumnOutOfRangeIsIgnored) {
    openLines(twoLines);
    setEditMode(true);
    // A valid focus is set first, so the loop shows that a bad index leaves it at 4 instead of
    // resetting it.
    m_grid->SetFocusedColumn(4);
    // -1 is below the range, 6 is one past the six columns and 99 is far past them.
    for (int index : {-1, 6, 99}) {
        m_grid->SetFocusedColumn(index);
        EXPECT_EQ(m_grid->FocusedColumn(), 4) << index;
    }
}

TEST_F(GridViewTest, AutoWidthSharesWidthInProportion) {
    openLines(twoLines);
    // The design widths given in LineGridWindow; they add up to 798.
    const int widths[] = {108, 114, 93, 178, 153, 152};
    const int total = 798;
    for (int windowWidth : {1000, 640}) {
        m_window.resize(windowWidth, 300);
        QApplication::processEvents();
        // The columns share the viewport's width, not the window's.
        const int available = m_grid->viewport()->width();
        int sum = 0;
        for (int i = 0; i < 6; ++i) {
            const int size = m_grid->horizontalHeader()->sectionSize(i);
            // Each column gets its design share: with a 600-pixel viewport the quantity column
            // would get 178 * 600 / 798 ≈ 133.8, so a tolerance of one pixel allows for rounding.
            EXPECT_NEAR(size, widths[i] * available / double(total), 1.0) << windowWidth << " column " << i;
            sum += size;
        }
        // The rounding is spread so that the columns fill the viewport exactly, leaving no gap and
        // no scrolling.
        EXPECT_EQ(sum, available);
    }
}

TEST_F(GridViewTest, ResizedColumnKeepsItsNewShare) {
    openLines(twoLines);
    QHeaderView* header = m_grid->horizontalHeader();
    QWidget* target = header->viewport();
    const int y = header->height() / 2;
    // One pixel left of where the second section starts, on the right border of the first section,
    // where a press on the header starts a resize.
    const int border = header->sectionViewportPosition(1) - 1;
    const int before = header->sectionSize(0);
    QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, QPoint(border, y));
    // The mouse moves right in 20-pixel steps up to 60 pixels, with the left button held.
    for (int x = border; x <= border + 60; x += 20) {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, y), target->mapToGlobal(QPointF(x, y)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
    }
    QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, QPoint(border + 60, y));
    QApplication::processEvents();
    const int available = m_grid->viewport()->width();
    int sum = 0;
    for (int i = 0; i < 6; ++i)
        sum += header->sectionSize(i);
    EXPECT_EQ(sum, available);
    // The first column keeps most of the 60-pixel drag, while the sum above shows that the other
    // columns gave up that width.
    EXPECT_GT(header->sectionSize(0), before + 40);
    // The new share stays when the grid changes its width.
    const double share = double(header->sectionSize(0)) / available;
    m_window.resize(1000, 300);
    QApplication::processEvents();
    EXPECT_NEAR(double(header->sectionSize(0)) / m_grid->viewport()->width(), share, 0.01);
}

TEST_F(GridViewTest, FocusedColumnCountsShownOrderAfterHeaderDrag) {
    openLines(twoLines);
    setEditMode(true);
    QHeaderView* header = m_grid->horizontalHeader();
    QWidget* target = header->viewport();
    // Drag the tax header (shown last) to the left edge.
    const QPoint from(header->sectionViewportPosition(5) + header->sectionSize(5) / 2, header->height() / 2);
    const QPoint to(3, header->height() / 2);
    QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, from);
    // The mouse moves left in 40-pixel steps; the move after the loop lands exactly on the target.
    for (int x = from.x(); x > to.x(); x -= 40) {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, to.y()), target->mapToGlobal(QPointF(x, to.y())),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
    }
    QMouseEvent move(QEvent::MouseMove, QPointF(to), target->mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, to);
    // Logical column 5, the tax column, is now shown first.
    ASSERT_EQ(header->visualIndex(5), 0);
    EXPECT_EQ(m_grid->Columns(0), m_tax);
    // The shown order is 5, 0, 1, 2, 3, 4, so shown position 3 holds logical column 2, the price
    // column.
    EXPECT_EQ(m_grid->Columns(3), m_price);
    m_grid->SetFocusedColumn(0);
    // SetFocusedColumn takes a shown position and makes the current index the logical column
    // behind it.
    EXPECT_EQ(m_grid->currentIndex().column(), 5);
    EXPECT_EQ(m_grid->FocusedColumn(), 0);
    m_grid->SetFocusedColumn(3);
    EXPECT_EQ(m_grid->currentIndex().column(), 2);

    // Reading the lines again keeps the order and the widths of the columns.
    const int taxWidth = header->sectionSize(5);
    m_lines->Close();
    m_lines->Open();
    EXPECT_EQ(m_grid->Columns(0), m_tax);
    EXPECT_EQ(header->sectionSize(5), taxWidth);
    // Reopening puts the current index back on the first line.
    EXPECT_EQ(m_grid->currentIndex().row(), 0);
}

TEST_F(GridViewTest, FocusedColumnSurvivesLineChange) {
    openLines(twoLines);
    setEditMode(true);
    m_grid->SetFocusedColumn(4);
    m_lines->Next();
    // Moving the dataset moves the grid's current row and keeps the focused column.
    EXPECT_EQ(m_grid->currentIndex().row(), 1);
    EXPECT_EQ(m_grid->FocusedColumn(), 4);
    press(Qt::Key_Up);
    // Key_Up in the grid moves the dataset back to the first line.
    EXPECT_EQ(m_lines->RecordIndex(), 0);
    EXPECT_EQ(m_grid->FocusedColumn(), 4);
}

TEST_F(GridViewTest, MoveRepaintsOnlyTheLinesItLeavesAndEnters) {
    openLines({{"A001", "一", 1, 1, 1, 0.17},
               {"A002", "二", 2, 2, 4, 0.68},
               {"A003", "三", 3, 3, 9, 1.53},
               {"A004", "四", 4, 4, 16, 2.72},
               {"A005", "五", 5, 5, 25, 4.25}});
    // The first paint is left to finish before recording starts, so that only the paints the move
    // causes are collected.
    QApplication::processEvents();
    PaintedRegion painted(m_grid->viewport());
    press(Qt::Key_Down);
    QApplication::processEvents();
    ASSERT_EQ(m_lines->RecordIndex(), 1);
    // The line that is left (row 0) and the line that is entered (row 1) are both repainted,
    // checked at their first and last cells.
    EXPECT_TRUE(painted.region.contains(m_grid->visualRect(m_grid->model()->index(0, 0))));
    EXPECT_TRUE(painted.region.contains(m_grid->visualRect(m_grid->model()->index(1, 5))));
    for (int row : {2, 3, 4})
        EXPECT_FALSE(painted.region.intersects(m_grid->visualRect(m_grid->model()->index(row, 0)))) << row;
}
