/*
 * Builds and drives the test window around the line grid. The constructor has the caller make the
 * dataset on the form, links it to a data source and the grid, adds six columns with their formats
 * and footers, and lays the grid out above a second focusable widget before showing the window.
 * press and type send keys to whichever widget holds the keyboard focus, so activate must run
 * first. setEditMode swaps the selection options of the grid, and cellText reads a cell by the
 * position its column is shown at.
 */
#include "tests/grid/LineGridWindow.h"

#include "platform/grid/TdxDBGridMaskColumn.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

// Whole-line selection with auto width is the starting state; setEditMode later swaps
// edgoRowSelect for edgoInvertSelect on top of this set.
TdxDBGridOptionsView BrowseView() {
    return {edgoAutoWidth, edgoBandHeaderWidth, edgoRowSelect, edgoUseBitmap};
}

namespace {
// Each column is owned by the form and added to the grid; its name is the grid's name with the
// field name appended, so no two columns with different fields share a name.
template <typename Column>
Column* addColumn(TComponent* form, TdxDBGrid* grid, const std::string& field, const std::string& caption,
                  int width) {
    auto* column = new Column(form, grid);
    column->SetName("dbg_xstgjfp2" + field);
    column->SetCaption(caption);
    column->SetFieldName(field);
    column->SetWidth(width);
    // Headers are centred whatever alignment the cells of the column use.
    column->SetHeaderAlignment(taCenter);
    return column;
}

// The format has a positive and a negative section, so -1234.5 takes the part after the semicolon.
void setCurrency(TdxDBGridCurrencyColumn* column, const std::string& format, int decimals) {
    column->SetDisplayFormat(format);
    column->SetDecimalPlaces(decimals);
    column->SetNullable(false);
}
} // namespace

LineGridWindow::LineGridWindow(const std::function<TDataSet*(TComponent* form)>& makeLines)
    : m_form(std::make_unique<TComponent>()) {
    // The dataset is created with the form as its owner, so it goes away with the form together
    // with the source, the grid and the columns.
    m_lines = makeLines(m_form.get());
    m_source = new TDataSource(m_form.get());
    m_source->SetDataSet(m_lines);

    // The form owns the grid while m_window is its parent widget; the layout below places it.
    m_grid = new TdxDBGrid(m_form.get(), &m_window);
    m_grid->SetName("dbg_xstgjfp2");
    m_grid->SetDataSource(m_source);
    // Lines are keyed on the code column, the first one added.
    m_grid->SetKeyField("SPDM00");
    m_grid->SetShowSummaryFooter(true);
    m_grid->SetOptionsView(BrowseView());
    m_grid->SetOptionsDB({edgoCancelOnExit, edgoCanDelete, edgoCanInsert, edgoCanNavigation,
                          edgoConfirmDelete, edgoLoadAllRecords, edgoUseBookmarks});
    m_grid->SetOptionsBehavior({edgoDragScroll, edgoEditing, edgoEnterShowEditor, edgoImmediateEditor,
                                edgoMouseScroll, edgoTabThrough, edgoVertThrough});
    addColumn<TdxDBGridMaskColumn>(m_form.get(), m_grid, "SPDM00", "商品代码", 108);
    addColumn<TdxDBGridMaskColumn>(m_form.get(), m_grid, "SPMC00", "商品名称", 114);
    m_price = addColumn<TdxDBGridCurrencyColumn>(m_form.get(), m_grid, "DJIA00", "单价（条）", 93);
    setCurrency(m_price, ",0.000000;-,0.000000", 6);
    // Counts the lines; the footer format holds no digit, so the footer text is the label alone
    // while SummaryFooterValue still gives the count.
    m_price->SetSummaryFooterType(cstCount);
    m_price->SetSummaryFooterFormat("合计：");
    // A plain column with no display format, so its cells show the field's own text.
    m_quantity = addColumn<TdxDBGridColumn>(m_form.get(), m_grid, "SL0000", "数量（条）", 178);
    m_quantity->SetSummaryFooterType(cstSum);
    m_quantity->SetSummaryFooterField("SL0000");
    m_quantity->SetSummaryFooterFormat(" 0.00");
    m_amount = addColumn<TdxDBGridCurrencyColumn>(m_form.get(), m_grid, "JE0000", "金额", 153);
    setCurrency(m_amount, ",0.00;-,0.00", 2);
    m_amount->SetSummaryFooterType(cstSum);
    m_amount->SetSummaryFooterField("JE0000");
    m_tax = addColumn<TdxDBGridCurrencyColumn>(m_form.get(), m_grid, "SE0000", "税额", 152);
    setCurrency(m_tax, ",0.00;-,0.00", 2);
    m_tax->SetSummaryFooterType(cstSum);
    m_tax->SetSummaryFooterField("SE0000");

    // A second control to take the focus when it leaves the grid.
    auto* layout = new QVBoxLayout(&m_window);
    layout->addWidget(m_grid);
    auto* other = new QWidget(&m_window);
    other->setObjectName("other");
    other->setFocusPolicy(Qt::StrongFocus);
    other->setFixedHeight(20);
    layout->addWidget(other);
    // The six design widths add up to 798, and auto width scales them to whatever the viewport is
    // left with inside the layout.
    m_window.resize(800, 300);
    m_window.show();
}

void LineGridWindow::activate() {
    // Through the window system as well, where there is one: only it can give a window the keyboard.
    m_window.activateWindow();
    QApplication::setActiveWindow(&m_window);
    // If the window never becomes active the assertion ends the test and returns here, so setFocus
    // is not reached.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
    m_grid->setFocus();
}

void LineGridWindow::setEditMode(bool on) {
    // The options are copied, changed and set back whole, so the grid never sees both selection
    // options at once.
    TdxDBGridOptionsView options = m_grid->OptionsView();
    if (on) {
        options.Exclude(edgoRowSelect);
        options.Include(edgoInvertSelect);
    } else {
        options.Exclude(edgoInvertSelect);
        options.Include(edgoRowSelect);
    }
    m_grid->SetOptionsView(options);
}

void LineGridWindow::press(int key, Qt::KeyboardModifiers modifiers) {
    QWidget* focus = QApplication::focusWidget();
    // With no active window there can be no focus widget, which is why activate has to come first.
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
}

void LineGridWindow::type(const QString& text) {
    for (QChar c : text) {
        // The focus is looked up again for each character, since a key can move it, for example
        // into an in-place editor.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, c.toLatin1());
    }
}

QString LineGridWindow::cellText(int row, int shownColumn) const {
    // shownColumn is a visual position; the header maps it to the logical model column, so a cell
    // reads correctly after a header drag.
    const int logical = m_grid->horizontalHeader()->logicalIndex(shownColumn);
    return m_grid->model()->index(row, logical).data(Qt::DisplayRole).toString();
}
