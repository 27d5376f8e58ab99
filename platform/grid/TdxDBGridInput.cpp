// The grid's keys, mouse and focus: cell editors, line moves, and the grid's own line commands.
#include "platform/db/TDataSet.h"
#include "platform/db/TDataSource.h"
#include "platform/db/TField.h"
#include "platform/grid/ConfirmDelete.h"
#include "platform/grid/TdxCellEditor.h"
#include "platform/grid/TdxDBGrid.h"
#include "platform/grid/TdxDBGridColumn.h"
#include "platform/grid/TdxGridModel.h"
#include "platform/grid/VirtualKey.h"
#include "platform/rtl/ErrorReport.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>

namespace {
bool isEnter(const QKeyEvent& event) {
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

bool isCtrlDelete(const QKeyEvent& event) {
    return event.key() == Qt::Key_Delete && (event.modifiers() & Qt::ControlModifier);
}

// The keys that go to the first and the last record, whatever was read so far.
bool isCtrlHomeOrEnd(const QKeyEvent& event) {
    return (event.key() == Qt::Key_Home || event.key() == Qt::Key_End) &&
           (event.modifiers() & Qt::ControlModifier);
}

bool isTab(const QKeyEvent& event) {
    return event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab;
}

bool isEditing(const TDataSet* lines) {
    return lines && (lines->State() == dsEdit || lines->State() == dsInsert);
}

// A focus change that only switches windows (a message box, a menu) does not leave the grid.
bool leavesWindowOnly(Qt::FocusReason reason) {
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}
} // namespace

// Cell editors

QLineEdit* TdxDBGrid::InplaceEditor() const {
    return m_editor.data();
}

void TdxDBGrid::ShowEditor() {
    if (!m_editor && currentIndex().isValid())
        QAbstractItemView::edit(currentIndex());
}

bool TdxDBGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (!cellEditable(index.column()) || index != currentIndex())
        return false;
    return QTableView::edit(index, trigger, event);
}

void TdxDBGrid::editorCreated(TdxCellEditor* editor) {
    m_editor = editor;
    // Without automatic edit a browsing line takes no typing.
    const TDataSet* lines = dataSet();
    const TDataSource* source = DataSource();
    editor->setReadOnly(!isEditing(lines) && !(source && source->AutoEdit()));
    connect(editor, &QLineEdit::textEdited, this, [this] { ReportErrors([this] { ensureEditing(); }); });
}

void TdxDBGrid::ensureEditing() {
    TDataSet* lines = dataSet();
    if (lines && lines->State() == dsBrowse)
        DataSource()->Edit();
}

bool TdxDBGrid::isGridKeyOfEditor(const QKeyEvent& event) const {
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    case Qt::Key_Insert:
        return event.modifiers() == Qt::NoModifier;
    case Qt::Key_Delete:
        return isCtrlDelete(event);
    case Qt::Key_Home:
    case Qt::Key_End:
        return isCtrlHomeOrEnd(event);
    default:
        return false;
    }
}

bool TdxDBGrid::editorKeyPress(QKeyEvent* event) {
    if (isGridKeyOfEditor(*event)) {
        ReportErrors([&] { editorGridKey(event); });
        // Taken here, whatever the grid did with it: an ignored key would travel on to the grid.
        event->accept();
        return true;
    }
    // A key that types puts the line into edit state first; when that fails the key is dropped.
    if (!event->text().isEmpty() || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)
        return !ReportErrors([this] { ensureEditing(); });
    return false;
}

void TdxDBGrid::editorGridKey(QKeyEvent* event) {
    int key = VirtualKey(*event);
    if (OnKeyDown && !isTab(*event))
        OnKeyDown(this, key, event->modifiers());
    if (key == 0)
        return;
    if (isEnter(*event)) {
        closeCellEditor(EditorClose::Write);
    } else if (isCtrlDelete(*event)) {
        // The question comes first: answered Cancel, the editor stays as it was.
        gridKey(event, false);
    } else if (event->key() == Qt::Key_Escape) {
        closeCellEditor(EditorClose::Revert);
    } else if (isTab(*event) && !(event->modifiers() & Qt::ControlModifier) &&
               !m_optionsBehavior.Contains(edgoTabs)) {
        // Tab belongs to the window's control navigation: the editor closes and the focus leaves.
        closeCellEditor(EditorClose::Write);
        QTableView::focusNextPrevChild(event->key() == Qt::Key_Tab &&
                                       !(event->modifiers() & Qt::ShiftModifier));
    } else {
        closeCellEditor(EditorClose::Write);
        gridKey(event, false);
    }
}

void TdxDBGrid::editorFocusOut(Qt::FocusReason reason) {
    if (m_closingEditor || leavesWindowOnly(reason))
        return;
    QWidget* focus = QApplication::focusWidget();
    // A click into the grid gives it the focus before the press arrives; the press closes the editor.
    if (focus == this && reason == Qt::MouseFocusReason)
        return;
    if (!closeEditorOrKeepFocus())
        return;
    if (focus != this && !isAncestorOf(focus))
        ReportErrors([this] { leaveGrid(); });
}

bool TdxDBGrid::closeEditorOrKeepFocus() {
    if (ReportErrors([this] { closeCellEditor(EditorClose::Write); }))
        return true;
    // The text could not be written: the editor stays open with it, and the user corrects it there.
    if (m_editor)
        m_editor->setFocus(Qt::OtherFocusReason);
    return false;
}

bool TdxDBGrid::closeCellEditor(EditorClose how) {
    if (!m_editor)
        return false;
    if (how == EditorClose::Revert)
        m_editor->revert();
    if (how != EditorClose::Discard)
        writeEditorText();
    TdxCellEditor* editor = m_editor;
    m_editor = nullptr;
    m_closingEditor = true;
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    m_closingEditor = false;
    if (how != EditorClose::Discard)
        raiseEdited();
    return true;
}

void TdxDBGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Qt closes editors on its own when it resets the view: that close writes nothing.
    if (!m_closingEditor && editor == m_editor)
        m_editor = nullptr;
    QTableView::closeEditor(editor, hint);
}

bool TdxDBGrid::writeEditorText() {
    TDataSet* lines = dataSet();
    if (!m_editor || !m_editor->textChanged() || !isEditing(lines))
        return false;
    const TdxDBGridColumn* column = logicalColumn(currentIndex().column());
    TField* field = column ? column->Field() : nullptr;
    if (!field)
        return false;
    column->WriteEditText(*field, m_editor->text().toStdString());
    m_editor->markWritten();
    return true;
}

void TdxDBGrid::editorTextRequested() {
    if (writeEditorText())
        raiseEdited();
}

void TdxDBGrid::raiseEdited() {
    if (!OnEdited)
        return;
    TdxTreeListNode node(currentIndex().row());
    OnEdited(this, &node);
}

// Keys of the grid itself

void TdxDBGrid::keyPressEvent(QKeyEvent* event) {
    ReportErrors([&] { gridKey(event, true); });
}

void TdxDBGrid::gridKey(QKeyEvent* event, bool callHandler) {
    const int virtualKey = VirtualKey(*event);
    int key = virtualKey;
    if (callHandler && OnKeyDown && virtualKey != 0)
        OnKeyDown(this, key, event->modifiers());
    if (isEnter(*event)) {
        // The Enter character that follows the key opens the editor even when the handler took the
        // key; by then the handler may have moved the focus.
        if (m_optionsBehavior.Contains(edgoEnterShowEditor))
            ShowEditor();
        return;
    }
    if (virtualKey != 0 && key == 0)
        return;
    const bool control = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Delete:
        if (control) {
            deleteLine();
            return;
        }
        break;
    case Qt::Key_Insert:
        if (event->modifiers() == Qt::NoModifier) {
            insertLine();
            return;
        }
        break;
    case Qt::Key_Escape:
        cancelLine();
        return;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (control) {
            moveToFirstOrLast(event->key() == Qt::Key_End);
            return;
        }
        break;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        if (m_model->canFetchMore(QModelIndex()) && currentIndex().row() >= m_model->rowCount() - 1)
            m_model->fetchMore(QModelIndex());
        if (event->key() == Qt::Key_Down && atLastLine()) {
            settleLastLine();
            return;
        }
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        moveCell(event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier) ? -1 : 1,
                 m_optionsBehavior.Contains(edgoTabThrough));
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (!rowSelect() && m_optionsBehavior.Contains(edgoVertThrough)) {
            const int step = event->key() == Qt::Key_Left ? -1 : 1;
            const int target = FocusedColumn() + step;
            if (target < 0 || target >= ColumnCount()) {
                moveCell(step, true);
                return;
            }
        }
        break;
    default:
        break;
    }
    QTableView::keyPressEvent(event);
}

void TdxDBGrid::deleteLine() {
    TDataSet* lines = dataSet();
    if (!m_optionsDB.Contains(edgoCanDelete) || !lines || lines->IsEmpty())
        return;
    if (m_optionsDB.Contains(edgoConfirmDelete) && !ConfirmDelete())
        return;
    lines->Delete();
}

void TdxDBGrid::insertLine() {
    TDataSet* lines = dataSet();
    if (rowSelect() || !m_optionsDB.Contains(edgoCanInsert) || !lines)
        return;
    lines->Insert();
}

void TdxDBGrid::cancelLine() {
    // Only cell editing leaves changes unposted; in whole-line selection Escape does nothing.
    TDataSet* lines = dataSet();
    if (!rowSelect() && isEditing(lines))
        lines->Cancel();
}

// The view alone knows only the rows read so far; the dataset reads what the last record needs, and
// its move brings the grid's rows and current line along.
void TdxDBGrid::moveToFirstOrLast(bool last) {
    TDataSet* lines = dataSet();
    if (!lines)
        return;
    if (last)
        lines->Last();
    else
        lines->First();
}

bool TdxDBGrid::atLastLine() const {
    return !m_model->canFetchMore(QModelIndex()) && currentIndex().row() == m_model->rowCount() - 1;
}

void TdxDBGrid::settleLastLine() {
    // Without edgoCanAppend nothing is appended below the last line; a line being edited is posted,
    // but a new line with nothing typed stays as it is.
    TDataSet* lines = dataSet();
    if (m_optionsDB.Contains(edgoCanAppend) && !rowSelect() && lines && lines->State() == dsBrowse) {
        lines->Append();
        return;
    }
    if (!isEditing(lines) || (lines->State() == dsInsert && !lines->Modified()))
        return;
    lines->Post();
}

void TdxDBGrid::moveCell(int step, bool toOtherLines) {
    const int row = currentIndex().row();
    if (rowSelect()) {
        moveToLine(row + step);
        return;
    }
    const int target = FocusedColumn() + step;
    if (target >= 0 && target < ColumnCount()) {
        SetFocusedColumn(target);
        return;
    }
    if (!toOtherLines || row + step < 0 || row + step >= m_model->rowCount())
        return;
    closeCellEditor(EditorClose::Write);
    moveToLine(row + step);
    focusCell(horizontalHeader()->logicalIndex(step > 0 ? 0 : ColumnCount() - 1));
}

void TdxDBGrid::moveToLine(int row) {
    if (row >= 0 && row < m_model->rowCount())
        setCurrentIndex(m_model->index(row, m_focusedColumn));
}

// Focused column

int TdxDBGrid::FocusedColumn() const {
    if (rowSelect())
        return 0;
    const int shown = horizontalHeader()->visualIndex(m_focusedColumn);
    return shown >= 0 && shown < ColumnCount() ? shown : 0;
}

void TdxDBGrid::SetFocusedColumn(int index) {
    if (index < 0 || index >= ColumnCount() || index == horizontalHeader()->visualIndex(m_focusedColumn))
        return;
    if (rowSelect()) {
        if (currentIndex().isValid())
            scrollTo(currentIndex());
        return;
    }
    closeCellEditor(EditorClose::Write);
    focusCell(horizontalHeader()->logicalIndex(index));
}

void TdxDBGrid::focusCell(int logical) {
    m_focusedColumn = logical;
    if (!currentIndex().isValid())
        return;
    const QModelIndex target = m_model->index(currentIndex().row(), logical);
    setCurrentIndex(target);
    scrollTo(target);
}

// Mouse and focus

void TdxDBGrid::mousePressEvent(QMouseEvent* event) {
    // The editor closes (and OnEdited runs) before the focus moves to the clicked cell.
    if (m_editor && !closeEditorOrKeepFocus())
        return;
    QTableView::mousePressEvent(event);
    if (m_optionsBehavior.Contains(edgoImmediateEditor) &&
        indexAt(event->position().toPoint()) == currentIndex())
        ShowEditor();
}

void TdxDBGrid::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    QWidget* focus = QApplication::focusWidget();
    if (!leavesWindowOnly(event->reason()) && focus != this && !isAncestorOf(focus))
        ReportErrors([this] { leaveGrid(); });
}

void TdxDBGrid::leaveGrid() {
    TDataSet* lines = dataSet();
    if (m_optionsDB.Contains(edgoCancelOnExit) && lines && lines->State() == dsInsert && !lines->Modified())
        lines->Cancel();
}

// The current line

void TdxDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    closeCellEditor(EditorClose::Discard);
    QTableView::currentChanged(current, previous);
    if (current.isValid())
        m_focusedColumn = current.column();
    if (m_syncing || !current.isValid() || current.row() == previous.row())
        return;
    ReportErrors([&] { moveDataSetTo(current.row()); });
    // The dataset may have stayed (an error) or landed elsewhere (a new line that disappeared).
    syncCurrentToDataSet();
}

void TdxDBGrid::moveDataSetTo(int row) {
    TDataSet* lines = dataSet();
    if (!lines || row == lines->RecordIndex())
        return;
    // Leaving a new line with nothing typed drops it, and the lines below move up by one.
    const int from = lines->RecordIndex();
    const int before = lines->FetchedCount();
    lines->CheckBrowseMode();
    if (lines->FetchedCount() < before && row > from)
        --row;
    if (row >= 0 && row < lines->FetchedCount())
        lines->MoveTo(row);
}
