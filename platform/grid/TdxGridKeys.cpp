#include "platform/grid/TdxGridKeys.h"

#include "platform/db/TDataSet.h"
#include "platform/grid/ConfirmDelete.h"
#include "platform/grid/TdxDBGrid.h"
#include "platform/grid/TdxGridCellEditing.h"
#include "platform/grid/TdxGridModel.h"
#include "platform/grid/VirtualKey.h"

#include <QHeaderView>
#include <QKeyEvent>

void TdxGridKeys::press(QKeyEvent* event, bool callHandler) {
    const int virtualKey = VirtualKey(*event);
    int key = virtualKey;
    if (callHandler && m_grid->OnKeyDown && virtualKey != 0)
        m_grid->OnKeyDown(m_grid, key, event->modifiers());
    if (virtualKey == VK_RETURN) {
        // The Enter character that follows the key opens the editor even when the handler took the
        // key; by then the handler may have moved the focus.
        if (m_grid->m_optionsBehavior.Contains(edgoEnterShowEditor))
            m_grid->ShowEditor();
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
        if (m_grid->m_model->canFetchMore(QModelIndex()) &&
            m_grid->currentIndex().row() >= m_grid->m_model->rowCount() - 1)
            m_grid->m_model->fetchMore(QModelIndex());
        if (event->key() == Qt::Key_Down && atLastLine()) {
            settleLastLine();
            return;
        }
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        moveCell(event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier) ? -1 : 1,
                 m_grid->m_optionsBehavior.Contains(edgoTabThrough));
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (!m_grid->rowSelect() && m_grid->m_optionsBehavior.Contains(edgoVertThrough)) {
            const int step = event->key() == Qt::Key_Left ? -1 : 1;
            const int target = m_grid->FocusedColumn() + step;
            if (target < 0 || target >= m_grid->ColumnCount()) {
                moveCell(step, true);
                return;
            }
        }
        break;
    default:
        break;
    }
    // The view's own moves, past the grid's handler that brought the key here.
    m_grid->QTableView::keyPressEvent(event);
}

void TdxGridKeys::deleteLine() {
    TDataSet* lines = m_grid->dataSet();
    if (!m_grid->m_optionsDB.Contains(edgoCanDelete) || !lines || lines->IsEmpty())
        return;
    if (m_grid->m_optionsDB.Contains(edgoConfirmDelete) && !ConfirmDelete())
        return;
    lines->Delete();
}

void TdxGridKeys::insertLine() {
    TDataSet* lines = m_grid->dataSet();
    if (m_grid->rowSelect() || !m_grid->m_optionsDB.Contains(edgoCanInsert) || !lines)
        return;
    lines->Insert();
}

void TdxGridKeys::cancelLine() {
    // Only cell editing leaves changes unposted; in whole-line selection Escape does nothing.
    if (!m_grid->rowSelect() && m_grid->lineBeingEdited())
        m_grid->dataSet()->Cancel();
}

// The view alone knows only the rows read so far; the dataset reads what the last record needs, and
// its move brings the grid's rows and current line along.
void TdxGridKeys::moveToFirstOrLast(bool last) {
    TDataSet* lines = m_grid->dataSet();
    if (!lines)
        return;
    if (last)
        lines->Last();
    else
        lines->First();
}

bool TdxGridKeys::atLastLine() const {
    return !m_grid->m_model->canFetchMore(QModelIndex()) &&
           m_grid->currentIndex().row() == m_grid->m_model->rowCount() - 1;
}

void TdxGridKeys::settleLastLine() {
    // Without edgoCanAppend nothing is appended below the last line; a line being edited is posted,
    // but a new line with nothing typed stays as it is.
    TDataSet* lines = m_grid->dataSet();
    if (m_grid->m_optionsDB.Contains(edgoCanAppend) && !m_grid->rowSelect() && lines &&
        lines->State() == dsBrowse) {
        lines->Append();
        return;
    }
    if (!m_grid->lineBeingEdited() || (lines->State() == dsInsert && !lines->Modified()))
        return;
    lines->Post();
}

void TdxGridKeys::moveCell(int step, bool toOtherLines) {
    const int row = m_grid->currentIndex().row();
    if (m_grid->rowSelect()) {
        moveToLine(row + step);
        return;
    }
    const int target = m_grid->FocusedColumn() + step;
    if (target >= 0 && target < m_grid->ColumnCount()) {
        m_grid->SetFocusedColumn(target);
        return;
    }
    if (!toOtherLines || row + step < 0 || row + step >= m_grid->m_model->rowCount())
        return;
    m_grid->m_editing->close(TdxGridCellEditing::Close::Write);
    moveToLine(row + step);
    m_grid->focusCell(m_grid->horizontalHeader()->logicalIndex(step > 0 ? 0 : m_grid->ColumnCount() - 1));
}

void TdxGridKeys::moveToLine(int row) {
    if (row >= 0 && row < m_grid->m_model->rowCount())
        m_grid->setCurrentIndex(m_grid->m_model->index(row, m_grid->m_focusedColumn));
}
