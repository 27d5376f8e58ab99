#include "platform/grid/TdxGridCellEditing.h"

#include "platform/db/TDataSet.h"
#include "platform/db/TDataSource.h"
#include "platform/db/TField.h"
#include "platform/grid/TdxCellEditor.h"
#include "platform/grid/TdxDBGrid.h"
#include "platform/grid/TdxDBGridColumn.h"
#include "platform/grid/TdxGridKeys.h"
#include "platform/grid/VirtualKey.h"
#include "platform/grid/WindowSwitch.h"
#include "platform/rtl/ErrorReport.h"

#include <QApplication>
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
} // namespace

TdxCellEditor* TdxGridCellEditing::editor() const {
    return m_editor.data();
}

void TdxGridCellEditing::opened(TdxCellEditor* editor) {
    m_editor = editor;
    // Without automatic edit a browsing line takes no typing.
    const TDataSource* source = m_grid->DataSource();
    editor->setReadOnly(!m_grid->lineBeingEdited() && !(source && source->AutoEdit()));
    QObject::connect(editor, &QLineEdit::textEdited, m_grid,
                     [this] { ReportErrors([this] { ensureEditing(); }); });
}

void TdxGridCellEditing::ensureEditing() {
    TDataSet* lines = m_grid->dataSet();
    if (lines && lines->State() == dsBrowse)
        m_grid->DataSource()->Edit();
}

bool TdxGridCellEditing::isGridKey(const QKeyEvent& event) const {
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

bool TdxGridCellEditing::keyPress(QKeyEvent* event) {
    if (isGridKey(*event)) {
        ReportErrors([&] { gridKey(event); });
        // Taken here, whatever the grid did with it: an ignored key would travel on to the grid.
        event->accept();
        return true;
    }
    // A key that types puts the line into edit state first; when that fails the key is dropped.
    if (!event->text().isEmpty() || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)
        return !ReportErrors([this] { ensureEditing(); });
    return false;
}

void TdxGridCellEditing::gridKey(QKeyEvent* event) {
    int key = VirtualKey(*event);
    if (m_grid->OnKeyDown && !isTab(*event))
        m_grid->OnKeyDown(m_grid, key, event->modifiers());
    if (key == 0)
        return;
    if (isEnter(*event)) {
        close(Close::Write);
    } else if (isCtrlDelete(*event)) {
        // The question comes first: answered Cancel, the editor stays as it was.
        m_grid->m_keys->press(event, false);
    } else if (event->key() == Qt::Key_Escape) {
        close(Close::Revert);
    } else if (isTab(*event) && !(event->modifiers() & Qt::ControlModifier) &&
               !m_grid->m_optionsBehavior.Contains(edgoTabs)) {
        // Tab belongs to the window's control navigation: the editor closes and the focus leaves.
        close(Close::Write);
        m_grid->QTableView::focusNextPrevChild(event->key() == Qt::Key_Tab &&
                                               !(event->modifiers() & Qt::ShiftModifier));
    } else {
        close(Close::Write);
        m_grid->m_keys->press(event, false);
    }
}

void TdxGridCellEditing::focusOut(Qt::FocusReason reason) {
    if (m_closing || isWindowSwitch(reason))
        return;
    QWidget* focus = QApplication::focusWidget();
    // A click into the grid gives it the focus before the press arrives; the press closes the editor.
    if (focus == m_grid && reason == Qt::MouseFocusReason)
        return;
    if (!closeOrKeepFocus())
        return;
    if (focus != m_grid && !m_grid->isAncestorOf(focus))
        ReportErrors([this] { m_grid->leaveGrid(); });
}

bool TdxGridCellEditing::closeOrKeepFocus() {
    if (ReportErrors([this] { close(Close::Write); }))
        return true;
    // The text could not be written: the editor stays open with it, and the user corrects it there.
    if (m_editor)
        m_editor->setFocus(Qt::OtherFocusReason);
    return false;
}

bool TdxGridCellEditing::close(Close how) {
    if (!m_editor)
        return false;
    if (how == Close::Revert)
        m_editor->revert();
    if (how != Close::Discard)
        writeText();
    TdxCellEditor* editor = m_editor;
    m_editor = nullptr;
    m_closing = true;
    m_grid->QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    m_closing = false;
    if (how != Close::Discard)
        raiseEdited();
    return true;
}

void TdxGridCellEditing::closedByView(const QWidget* editor) {
    if (!m_closing && editor == m_editor)
        m_editor = nullptr;
}

bool TdxGridCellEditing::writeText() {
    if (!m_editor || !m_editor->textChanged() || !m_grid->lineBeingEdited())
        return false;
    const TdxDBGridColumn* column = m_grid->logicalColumn(m_grid->currentIndex().column());
    TField* field = column ? column->Field() : nullptr;
    if (!field)
        return false;
    column->WriteEditText(*field, m_editor->text().toStdString());
    m_editor->markWritten();
    return true;
}

void TdxGridCellEditing::textRequested() {
    if (writeText())
        raiseEdited();
}

void TdxGridCellEditing::raiseEdited() {
    if (!m_grid->OnEdited)
        return;
    TdxTreeListNode node(m_grid->currentIndex().row());
    m_grid->OnEdited(m_grid, &node);
}
