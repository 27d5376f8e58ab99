/*
 * A frameless cell editor; starting selects the whole text, so typing replaces it.
 */
#include "platform/grid/TdxCellEditor.h"

TdxCellEditor::TdxCellEditor(QWidget* parent) : QLineEdit(parent) {
    setFrame(false);
}

void TdxCellEditor::start(const QString& text) {
    m_startText = text;
    m_started = true;
    setText(text);
    selectAll();
}
