/*
 * Sets a parameter's value and type. SetValue adopts the value's type only while none is declared,
 * typed setters override it, and both mark the parameter bound; Clear and Assign change the value
 * without touching the bound flag.
 */
#include "platform/db/TParam.h"

void TParam::SetValue(const Variant& value) {
    if (m_dataType == ftUnknown)
        m_dataType = value.Type();
    m_value = value;
    m_bound = true;
}

// Bound stays set, so a cleared parameter goes as null rather than taking the master's value.
void TParam::Clear() {
    m_value = Variant();
}

void TParam::SetAsString(const std::string& value) {
    setTyped(ftString, Variant(value));
}

void TParam::SetAsFloat(double value) {
    setTyped(ftFloat, Variant(value));
}

void TParam::SetAsInteger(int64_t value) {
    setTyped(ftInteger, Variant(value));
}

void TParam::SetAsDateTime(TDateTime value) {
    setTyped(ftDateTime, Variant::FromDateTime(value));
}

// Leaves m_bound false, so the query can refill master values here at every opening.
void TParam::Assign(TFieldType type, int size, const Variant& value) {
    m_dataType = type;
    m_size = size;
    m_value = value;
}

void TParam::setTyped(TFieldType type, Variant value) {
    m_dataType = type;
    m_value = std::move(value);
    m_bound = true;
}
