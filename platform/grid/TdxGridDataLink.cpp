#include "platform/grid/TdxGridDataLink.h"

#include "platform/grid/TdxDBGrid.h"
#include "platform/grid/TdxGridCellEditing.h"

void TdxGridDataLink::ActiveChanged() {
    m_grid->linesReloaded();
}

void TdxGridDataLink::DataSetChanged() {
    m_grid->linesReloaded();
}

void TdxGridDataLink::DataSetScrolled(int) {
    m_grid->currentLineMoved();
}

void TdxGridDataLink::RecordChanged(TField*) {
    m_grid->currentLineChanged();
}

void TdxGridDataLink::EditingChanged() {
    m_grid->currentLineChanged();
}

void TdxGridDataLink::UpdateData() {
    m_grid->m_editing->textRequested();
}

// A move or a post is about to settle the line: a text still open in the editor belongs to it.
void TdxGridDataLink::CheckBrowseMode() {
    m_grid->m_editing->textRequested();
}
