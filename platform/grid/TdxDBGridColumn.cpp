/*
 * Each setter stores its value through change() and then tells the grid through changed(). A
 * column built with a grid joins it through addColumn and leaves it through removeColumn when
 * destroyed. Field finds the column's field by name, but only while the grid's dataset is open.
 */
#include "platform/grid/TdxDBGridColumn.h"

#include "platform/db/TDataSet.h"
#include "platform/db/TField.h"
#include "platform/grid/TdxDBGrid.h"

TdxDBGridColumn::TdxDBGridColumn(TComponent* owner, TdxDBGrid* grid) : TComponent(owner), m_grid(grid) {
    if (m_grid)
        m_grid->addColumn(this);
}

TdxDBGridColumn::~TdxDBGridColumn() {
    if (m_grid)
        m_grid->removeColumn(this);
}

int TdxDBGridColumn::Index() const {
    // Gives -1 for a column that has no grid, including one whose grid was destroyed and detached
    // it.
    return m_grid ? m_grid->columnIndex(this) : -1;
}

void TdxDBGridColumn::SetCaption(const std::string& caption) {
    change(m_caption, caption);
}

void TdxDBGridColumn::SetFieldName(const std::string& fieldName) {
    change(m_fieldName, fieldName);
}

void TdxDBGridColumn::SetWidth(int width) {
    change(m_width, width);
}

void TdxDBGridColumn::SetHeaderAlignment(TAlignment alignment) {
    change(m_headerAlignment, alignment);
}

void TdxDBGridColumn::SetSummaryFooterType(TdxSummaryType type) {
    change(m_summaryFooterType, type);
}

void TdxDBGridColumn::SetSummaryFooterField(const std::string& fieldName) {
    change(m_summaryFooterField, fieldName);
}

void TdxDBGridColumn::SetSummaryFooterFormat(const std::string& format) {
    change(m_summaryFooterFormat, format);
}

TField* TdxDBGridColumn::Field() const {
    TDataSet* dataSet = m_grid ? m_grid->dataSet() : nullptr;
    // Gives null when there is no grid, no dataset, or a closed dataset.
    return dataSet && dataSet->Active() ? dataSet->FindField(m_fieldName) : nullptr;
}

std::string TdxDBGridColumn::CellText(const TField& field, const Variant& value) const {
    return field.DisplayText(value);
}

std::string TdxDBGridColumn::EditText(const TField& field, const Variant& value) const {
    // This call is virtual, so a subclass that overrides only CellText also changes the text an
    // editor starts with.
    return CellText(field, value);
}

void TdxDBGridColumn::WriteEditText(TField& field, const std::string& text) const {
    field.SetAsString(text);
}

void TdxDBGridColumn::changed() {
    // Once the column is detached, setters only store their values.
    if (m_grid)
        m_grid->columnChanged(this);
}
