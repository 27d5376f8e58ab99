/*
 * A data-aware table view. The model shows the dataset's lines, the footer sums the columns, and
 * the cell editing object and the key handler manage the editor and the keys. The view's current
 * row and the dataset's current record are kept in step both ways, with m_syncing stopping the
 * grid's own moves from moving the dataset back. m_fitting marks widths the grid sets itself, so
 * they are not taken for a user's drag. Most changes close an open editor without writing it.
 */
#include "platform/grid/TdxDBGrid.h"

#include "platform/db/TDataSet.h"
#include "platform/db/TDataSource.h"
#include "platform/db/TField.h"
#include "platform/grid/TdxCellEditor.h"
#include "platform/grid/TdxDBGridColumn.h"
#include "platform/grid/TdxGridCellEditing.h"
#include "platform/grid/TdxGridDataLink.h"
#include "platform/grid/TdxGridDelegate.h"
#include "platform/grid/TdxGridFooter.h"
#include "platform/grid/TdxGridKeys.h"
#include "platform/grid/TdxGridModel.h"
#include "platform/grid/WindowSwitch.h"
#include "platform/rtl/ErrorReport.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

// The delegate is given *m_editing, so m_editing must be constructed before it.
TdxDBGrid::TdxDBGrid(TComponent* owner, QWidget* parent)
    : TQtComponent<QTableView>(owner, parent), m_editing(std::make_unique<TdxGridCellEditing>(this)),
      m_keys(std::make_unique<TdxGridKeys>(this)), m_model(new TdxGridModel(this)),
      m_delegate(new TdxGridDelegate(this, *m_editing)), m_footer(new TdxGridFooter(this)),
      m_link(std::make_unique<TdxGridDataLink>(this)) {
    setModel(m_model);
    setItemDelegate(m_delegate);
    setSortingEnabled(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    // Header clicks neither select a column nor sort; dragging still moves and sizes columns.
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    m_footer->hide();
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        // Only a drag by the user sets new proportions; the grid's own fitting does not.
        if (!m_fitting && QGuiApplication::mouseButtons() != Qt::NoButton)
            userResizedColumn();
        // The footer's cells follow the column edges, so any width change repaints it.
        m_footer->update();
    });
    // Lets eventFilter see mouse releases on the header, which refit the columns after a user
    // drag.
    horizontalHeader()->viewport()->installEventFilter(this);
    // The footer also follows column moves and horizontal scrolling.
    connect(horizontalHeader(), &QHeaderView::sectionMoved, m_footer, qOverload<>(&QWidget::update));
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_footer, qOverload<>(&QWidget::update));
    // Applies the default options and the font once, since the option setters act only on a
    // change.
    applyViewOptions();
    applyBehaviorOptions();
    applyCustomizeOptions();
    applyFont();
}

TdxDBGrid::~TdxDBGrid() {
    // An editor that outlived the grid's own part would report its focus to a grid half gone.
    m_editing->close(TdxGridCellEditing::Close::Discard);
    m_link->SetDataSource(nullptr);
    for (TdxDBGridColumn* column : m_columns)
        column->detachGrid();
}

TDataSource* TdxDBGrid::DataSource() const {
    return m_link->DataSource();
}

void TdxDBGrid::SetDataSource(TDataSource* dataSource) {
    m_editing->close(TdxGridCellEditing::Close::Discard);
    m_link->SetDataSource(dataSource);
    // A new source brings all-new lines: reload them, refresh the rows and put the current cell
    // back on the dataset's record.
    linesReloaded();
}

TDataSet* TdxDBGrid::dataSet() const {
    // Null while the link is inactive, and every user of dataSet treats that as having no lines.
    return m_link->Active() ? m_link->DataSet() : nullptr;
}

TdxDBGridColumn* TdxDBGrid::Columns(int index) const {
    if (index < 0 || index >= ColumnCount())
        return nullptr;
    // index is a visual position, and the header maps it to the logical index that m_columns uses.
    // After the third column is dragged to the front, Columns(0) is m_columns[2].
    return logicalColumn(horizontalHeader()->logicalIndex(index));
}

TdxDBGridColumn* TdxDBGrid::logicalColumn(int logical) const {
    // m_columns is in logical order, the order in which the columns were added.
    return logical >= 0 && logical < ColumnCount() ? m_columns[static_cast<size_t>(logical)] : nullptr;
}

int TdxDBGrid::columnIndex(const TdxDBGridColumn* column) const {
    auto found = std::find(m_columns.begin(), m_columns.end(), column);
    // -1 for a column that is not in the grid.
    return found == m_columns.end() ? -1 : static_cast<int>(found - m_columns.begin());
}

void TdxDBGrid::addColumn(TdxDBGridColumn* column) {
    // An open editor is dropped without writing, since the set of columns changes under it.
    m_editing->close(TdxGridCellEditing::Close::Discard);
    m_columns.push_back(column);
    // The model rebuilds its columns, then the widths are applied again and the current cell is
    // put back on the dataset's record.
    m_model->rebuild();
    applyWidths();
    syncCurrentToDataSet();
}

void TdxDBGrid::removeColumn(TdxDBGridColumn* column) {
    m_editing->close(TdxGridCellEditing::Close::Discard);
    m_columns.erase(std::remove(m_columns.begin(), m_columns.end(), column), m_columns.end());
    // Keeps the focused logical column inside the smaller range. With columns 0 to 3 and column 3
    // focused, removing one makes it 2; with no columns left it is 0.
    m_focusedColumn = std::min(m_focusedColumn, std::max(ColumnCount() - 1, 0));
    m_model->rebuild();
    applyWidths();
    m_footer->recalculate();
    syncCurrentToDataSet();
}

void TdxDBGrid::columnChanged(const TdxDBGridColumn* column) {
    // Ignored while the grid sets widths itself (m_fitting), as in userResizedColumn.
    if (m_fitting)
        return;
    const int logical = columnIndex(column);
    emit m_model->headerDataChanged(Qt::Horizontal, logical, logical);
    m_model->refresh();
    applyWidths();
    m_footer->recalculate();
}

bool TdxDBGrid::cellEditable(int logical) const {
    const TdxDBGridColumn* column = logicalColumn(logical);
    const TField* field = column ? column->Field() : nullptr;
    // A cell is editable only with a writable field, cell rather than row selection, and
    // edgoEditing.
    return field && !field->ReadOnly() && !rowSelect() && m_optionsBehavior.Contains(edgoEditing);
}

std::string TdxDBGrid::editPattern(int logical) const {
    const TdxDBGridColumn* column = logicalColumn(logical);
    return column ? column->EditPattern() : std::string();
}

bool TdxDBGrid::lineBeingEdited() const {
    const TDataSet* lines = dataSet();
    // True while the dataset is in edit or insert state.
    return lines && (lines->State() == dsEdit || lines->State() == dsInsert);
}

// Option sets

template <typename Options> bool TdxDBGrid::replaceOptions(Options& held, Options options) {
    // Setting equal options does nothing, not even closing the editor, and the callers then skip
    // applying them.
    if (options == held)
        return false;
    m_editing->close(TdxGridCellEditing::Close::Discard);
    held = options;
    return true;
}

void TdxDBGrid::SetOptionsView(TdxDBGridOptionsView options) {
    // When edgoInvertSelect is asked for, edgoRowSelect is dropped, so the set never holds both.
    if (options.Contains(edgoInvertSelect))
        options.Exclude(edgoRowSelect);
    if (replaceOptions(m_optionsView, options))
        applyViewOptions();
}

void TdxDBGrid::SetOptionsDB(TdxDBGridOptionsDB options) {
    if (replaceOptions(m_optionsDB, options))
        ReportErrors([this] { loadAllIfAsked(); });
}

void TdxDBGrid::SetOptionsBehavior(TdxDBGridOptionsBehavior options) {
    if (replaceOptions(m_optionsBehavior, options))
        applyBehaviorOptions();
}

void TdxDBGrid::SetOptionsCustomize(TdxDBGridOptionsCustomize options) {
    if (replaceOptions(m_optionsCustomize, options))
        applyCustomizeOptions();
}

void TdxDBGrid::applyViewOptions() {
    setSelectionBehavior(rowSelect() ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    // The editing triggers depend on rowSelect, so they are applied again with the view options.
    applyBehaviorOptions();
    // With auto width the columns fill the viewport, so no horizontal bar is needed.
    setHorizontalScrollBarPolicy(m_optionsView.Contains(edgoAutoWidth) ? Qt::ScrollBarAlwaysOff
                                                                       : Qt::ScrollBarAsNeeded);
    applyWidths();
    // The selection follows the new mode: the whole line, or the focused cell alone.
    if (currentIndex().isValid())
        selectionModel()->select(
            currentIndex(), QItemSelectionModel::ClearAndSelect |
                                (rowSelect() ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate));
    viewport()->update();
}

void TdxDBGrid::applyBehaviorOptions() {
    // Typing starts the editor only in cell mode with edgoEditing; edit() still checks each cell.
    const bool editing = !rowSelect() && m_optionsBehavior.Contains(edgoEditing);
    setEditTriggers(editing ? QAbstractItemView::AnyKeyPressed : QAbstractItemView::NoEditTriggers);
    // With edgoTabs, Tab moves between cells rather than out of the grid.
    setTabKeyNavigation(m_optionsBehavior.Contains(edgoTabs));
}

void TdxDBGrid::applyCustomizeOptions() {
    horizontalHeader()->setSectionsMovable(m_optionsCustomize.Contains(edgoColumnMoving));
    // Without edgoColumnSizing the user cannot drag widths, but the grid can still set them.
    horizontalHeader()->setSectionResizeMode(
        m_optionsCustomize.Contains(edgoColumnSizing) ? QHeaderView::Interactive : QHeaderView::Fixed);
}

// Footer and look

void TdxDBGrid::SetShowSummaryFooter(bool show) {
    m_showSummaryFooter = show;
    // The footer recalculates, and updateGeometries makes room for it at the bottom or gives that
    // room back.
    m_footer->recalculate();
    updateGeometries();
}

long double TdxDBGrid::SummaryFooterValue(const TdxDBGridColumn* column) const {
    return m_footer->value(column);
}

std::string TdxDBGrid::SummaryFooterText(const TdxDBGridColumn* column) const {
    return m_footer->text(column);
}

QFont TdxDBGrid::HeaderFont() const {
    return horizontalHeader()->font();
}

void TdxDBGrid::SetHeaderFont(const QFont& font) {
    horizontalHeader()->setFont(font);
}

void TdxDBGrid::SetHeaderColor(const QColor& color) {
    m_headerColor = color;
    QPalette palette = horizontalHeader()->palette();
    palette.setColor(QPalette::Button, color);
    palette.setColor(QPalette::Window, color);
    horizontalHeader()->setPalette(palette);
}

void TdxDBGrid::changeEvent(QEvent* event) {
    // The base handler runs first, so the new font is in place before applyFont measures it.
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        applyFont();
}

void TdxDBGrid::applyFont() {
    // Lines as high as the text.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    m_footer->setFont(font());
    updateGeometries();
}

void TdxDBGrid::updateGeometries() {
    QTableView::updateGeometries();
    // A lazy read asks for about one screen of lines.
    m_model->setFetchBatch(viewport()->height() / std::max(verticalHeader()->defaultSectionSize(), 1) + 1);
    const int footerHeight = m_showSummaryFooter ? m_footer->rowHeight() : 0;
    const QMargins margins = viewportMargins();
    // The footer takes the bottom viewport margin, which is set only when it differs.
    if (margins.bottom() != footerHeight)
        setViewportMargins(margins.left(), margins.top(), margins.right(), footerHeight);
    const QRect area = viewport()->geometry();
    // The footer sits just below the viewport, in the margin kept for it; with the footer off its
    // height is 0 and it is hidden.
    m_footer->setGeometry(area.left(), area.bottom() + 1, area.width(), footerHeight);
    m_footer->setVisible(m_showSummaryFooter);
}

// Widths

void TdxDBGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    // With auto width, every resize fits the columns to the new viewport width.
    if (m_optionsView.Contains(edgoAutoWidth))
        fitColumns();
}

void TdxDBGrid::applyWidths() {
    if (m_optionsView.Contains(edgoAutoWidth)) {
        fitColumns();
        return;
    }
    // m_fitting marks these resizes as the grid's own, so the sectionResized handler does not take
    // them for a user's drag.
    m_fitting = true;
    for (int logical = 0; logical < ColumnCount(); ++logical)
        horizontalHeader()->resizeSection(logical, logicalColumn(logical)->Width());
    m_fitting = false;
}

void TdxDBGrid::fitColumns() {
    int total = 0;
    for (const TdxDBGridColumn* column : m_columns)
        total += std::max(column->Width(), 0);
    const int available = viewport()->width();
    // With no widths or no room the sections stay as they are, and nothing is divided by zero.
    if (total <= 0 || available <= 0)
        return;
    // Each column ends where its share of the running total ends, so the rounding never adds up
    // to more or less than the grid's width.
    m_fitting = true;
    long long before = 0;
    int left = 0;
    // Columns go in visual order, so the edges add up from left to right as the columns are shown.
    for (int visual = 0; visual < ColumnCount(); ++visual) {
        const int logical = horizontalHeader()->logicalIndex(visual);
        before += std::max(logicalColumn(logical)->Width(), 0);
        // Widths 1, 1, 1 in 100 pixels end at 101/3=33, 201/3=67 and 301/3=100, giving sections of
        // 33, 34 and 33. The long long keeps the product of before and available from overflowing.
        const int right = static_cast<int>((before * available + total / 2) / total);
        horizontalHeader()->resizeSection(logical, right - left);
        left = right;
    }
    m_fitting = false;
}

void TdxDBGrid::userResizedColumn() {
    // The widths the user leaves become the columns' proportions.
    m_fitting = true;
    for (int logical = 0; logical < ColumnCount(); ++logical)
        logicalColumn(logical)->SetWidth(horizontalHeader()->sectionSize(logical));
    m_fitting = false;
    // Marks a drag, so that the next mouse release on the header fits the columns once.
    m_userResized = true;
}

bool TdxDBGrid::eventFilter(QObject* watched, QEvent* event) {
    // When the user lets go of a header border, the columns share the grid's width again.
    if (watched == horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonRelease &&
        m_userResized) {
        m_userResized = false;
        if (m_optionsView.Contains(edgoAutoWidth))
            QMetaObject::invokeMethod(
                this, [this] { fitColumns(); }, Qt::QueuedConnection);
    }
    return QTableView::eventFilter(watched, event);
}

void TdxDBGrid::verticalScrollbarValueChanged(int value) {
    // The view's own read comes first: at a bar's end it reads one screen, and the read ahead then
    // tops that up rather than coming on top of it.
    QTableView::verticalScrollbarValueChanged(value);
    const QScrollBar* bar = verticalScrollBar();
    // Near the bottom the model reads kReadAheadRows lines past the visible page: value 80, page
    // 20 and maximum 95 read up to 100 plus kReadAheadRows.
    if (value + bar->pageStep() >= bar->maximum())
        m_model->fetchTo(value + bar->pageStep() + kReadAheadRows);
}

// Cell editor and keys

QLineEdit* TdxDBGrid::InplaceEditor() const {
    return m_editing->editor();
}

void TdxDBGrid::ShowEditor() {
    // Opens only when no editor is open and there is a current cell; edit() still checks whether
    // the cell is editable.
    if (!m_editing->editor() && currentIndex().isValid())
        QAbstractItemView::edit(currentIndex());
}

bool TdxDBGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // Only the current cell can be edited, and only where cellEditable allows it.
    if (!cellEditable(index.column()) || index != currentIndex())
        return false;
    return QTableView::edit(index, trigger, event);
}

void TdxDBGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // The editing object hears of the close before the view handles it.
    m_editing->closedByView(editor);
    QTableView::closeEditor(editor, hint);
}

void TdxDBGrid::keyPressEvent(QKeyEvent* event) {
    // Every key goes to m_keys; an error it raises is reported, and handling of that key ends
    // there.
    ReportErrors([&] { m_keys->press(event, true); });
}

// Focused column

int TdxDBGrid::FocusedColumn() const {
    // In row selection there is no focused cell, so column 0 is reported.
    if (rowSelect())
        return 0;
    const int shown = horizontalHeader()->visualIndex(m_focusedColumn);
    // m_focusedColumn is logical; the result is its visual position, or 0 when that is out of
    // range.
    return shown >= 0 && shown < ColumnCount() ? shown : 0;
}

void TdxDBGrid::SetFocusedColumn(int index) {
    // An index out of range, or the column already focused, changes nothing.
    if (index < 0 || index >= ColumnCount() || index == horizontalHeader()->visualIndex(m_focusedColumn))
        return;
    if (rowSelect()) {
        // In row selection only the line is brought into view, and the focused column stays.
        if (currentIndex().isValid())
            scrollTo(currentIndex());
        return;
    }
    // Unlike most changes, moving to another column writes the editor's text first.
    m_editing->close(TdxGridCellEditing::Close::Write);
    focusCell(horizontalHeader()->logicalIndex(index));
}

void TdxDBGrid::focusCell(int logical) {
    m_focusedColumn = logical;
    // Without a current row only the column is remembered, for syncCurrentToDataSet to use later.
    if (!currentIndex().isValid())
        return;
    const QModelIndex target = m_model->index(currentIndex().row(), logical);
    setCurrentIndex(target);
    scrollTo(target);
}

// Mouse and focus

void TdxDBGrid::mousePressEvent(QMouseEvent* event) {
    // The editor closes (and OnEdited runs) before the focus moves to the clicked cell.
    if (m_editing->editor() && !m_editing->closeOrKeepFocus())
        return;
    // Reached only when no editor was open or it closed; otherwise the click is dropped and the
    // editor keeps the focus.
    QTableView::mousePressEvent(event);
    // After the base handler the clicked cell is usually the current one, so with
    // edgoImmediateEditor a click on a cell opens its editor.
    if (m_optionsBehavior.Contains(edgoImmediateEditor) &&
        indexAt(event->position().toPoint()) == currentIndex())
        ShowEditor();
}

void TdxDBGrid::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    QWidget* focus = QApplication::focusWidget();
    // Only a move of the focus to a widget outside the grid counts as leaving it; a window switch
    // or a move into the grid's own editor does not.
    if (!isWindowSwitch(event->reason()) && focus != this && !isAncestorOf(focus))
        ReportErrors([this] { leaveGrid(); });
}

void TdxDBGrid::leaveGrid() {
    TDataSet* lines = dataSet();
    // With edgoCancelOnExit, an inserted line with nothing typed is dropped when the focus leaves
    // the grid.
    if (m_optionsDB.Contains(edgoCancelOnExit) && lines && lines->State() == dsInsert && !lines->Modified())
        lines->Cancel();
}

// The current line

void TdxDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // A move of the current cell closes any open editor without writing it.
    m_editing->close(TdxGridCellEditing::Close::Discard);
    QTableView::currentChanged(current, previous);
    // The focused column follows the current cell, even when only the column changed.
    if (current.isValid())
        m_focusedColumn = current.column();
    // Moves made by syncCurrentToDataSet, and moves within one line, leave the dataset where it
    // is.
    if (m_syncing || !current.isValid() || current.row() == previous.row())
        return;
    ReportErrors([&] { moveDataSetTo(current.row()); });
    // The dataset may have stayed (an error) or landed elsewhere (a new line that disappeared).
    syncCurrentToDataSet();
}

void TdxDBGrid::moveDataSetTo(int row) {
    TDataSet* lines = dataSet();
    // Nothing to do without a dataset, or when it is already on that row.
    if (!lines || row == lines->RecordIndex())
        return;
    // Leaving a new line with nothing typed drops it, and the lines below move up by one.
    const int from = lines->RecordIndex();
    const int before = lines->FetchedCount();
    lines->CheckBrowseMode();
    // Leaving an empty new line at 5 for row 8: CheckBrowseMode drops the new line, and the old
    // row 8 is now 7.
    if (lines->FetchedCount() < before && row > from)
        --row;
    // A row out of range after the adjustment leaves the dataset where CheckBrowseMode put it.
    if (row >= 0 && row < lines->FetchedCount())
        lines->MoveTo(row);
}

// Dataset notifications

void TdxDBGrid::linesReloaded() {
    m_editing->close(TdxGridCellEditing::Close::Discard);
    // An error while loading every record is reported, and the reload goes on with the lines
    // already read.
    ReportErrors([this] { loadAllIfAsked(); });
    // Rows only: a reset of the model would also reset the header, losing the order and the widths
    // of the columns.
    m_model->refresh();
    m_footer->recalculate();
    syncCurrentToDataSet();
}

void TdxDBGrid::currentLineMoved() {
    m_editing->close(TdxGridCellEditing::Close::Discard);
    // A move changes no line's values, only which line is current (the view repaints the two lines
    // whose selection changes) and perhaps how many lines have been read on the way.
    m_model->syncRowCount();
    // The sums are recalculated, since the number of lines read may have changed.
    m_footer->recalculate();
    syncCurrentToDataSet();
}

void TdxDBGrid::currentLineChanged() {
    // Only the current record's row is redrawn, since only its values changed.
    if (TDataSet* lines = dataSet())
        m_model->refreshRow(lines->RecordIndex());
    m_footer->recalculate();
}

void TdxDBGrid::recordsRead() {
    // Newly read records change only the footer's sums here.
    m_footer->recalculate();
}

void TdxDBGrid::loadAllIfAsked() {
    TDataSet* lines = dataSet();
    // Reads every record once when edgoLoadAllRecords is set, and nothing when all are already
    // fetched.
    if (lines && m_optionsDB.Contains(edgoLoadAllRecords) && !lines->AllFetched()) {
        lines->FetchAll();
        m_model->refresh();
        m_footer->recalculate();
    }
}

void TdxDBGrid::syncCurrentToDataSet() {
    TDataSet* lines = dataSet();
    const int row = lines ? lines->RecordIndex() : -1;
    // m_syncing makes currentChanged skip moving the dataset back while this sets the current
    // cell.
    m_syncing = true;
    // The dataset's record becomes the current row, in the focused column clamped to the columns
    // that exist: focused column 5 with 3 columns uses column 2.
    if (row >= 0 && row < m_model->rowCount() && ColumnCount() > 0) {
        const QModelIndex target = m_model->index(row, std::clamp(m_focusedColumn, 0, ColumnCount() - 1));
        // An equal index is not set again, but scrolling still brings it into view.
        if (target != currentIndex())
            setCurrentIndex(target);
        scrollTo(target);
    } else {
        // With no dataset, a record outside the model's rows, or no columns, the view has no
        // current cell.
        selectionModel()->clearCurrentIndex();
    }
    m_syncing = false;
}
