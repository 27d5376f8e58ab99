#include "platform/db/TField.h"

#include "platform/db/TDataSet.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"

#include <cmath>

TField::TField(TComponent* owner, TFieldType dataType) : TComponent(owner), m_dataType(dataType) {}

TField::~TField() {
    SetDataSet(nullptr);
}

void TField::SetDataSet(TDataSet* dataSet) {
    if (dataSet == m_dataSet)
        return;
    if (m_dataSet)
        m_dataSet->removeField(this);
    m_dataSet = dataSet;
    m_column = -1;
    if (m_dataSet)
        m_dataSet->addField(this);
}

int TField::Index() const {
    return m_dataSet ? m_dataSet->fieldIndex(this) : -1;
}

Variant TField::Value() const {
    return m_dataSet ? m_dataSet->fieldValue(*this) : Variant();
}

void TField::SetValue(const Variant& value) {
    if (!m_dataSet)
        throw EDatabaseError(FormatMessage("Field '%s' has no dataset", m_fieldName));
    // A number that is not finite, typed or computed (an overflowing product), is no amount to keep:
    // refused here, it never reaches the database (SQLite would store a NaN as NULL).
    if (value.Type() == ftFloat && !std::isfinite(value.AsFloat()))
        throw EConvertError(FormatMessage("'%s' is not a valid floating point value", value.AsString()));
    m_dataSet->setFieldValue(*this, value);
}

std::string TField::DisplayText() const {
    return DisplayText(Value());
}

std::string TField::DisplayText(const Variant& value) const {
    return value.DisplayText(m_dataType);
}

TAlignment TField::Alignment() const {
    return m_dataType == ftFloat || m_dataType == ftInteger ? taRightJustify : taLeftJustify;
}

Variant TField::OldValue() const {
    return m_dataSet ? m_dataSet->fieldOldValue(*this) : Variant();
}
