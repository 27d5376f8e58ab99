#include "platform/db/TFloatField.h"

#include "platform/rtl/FloatToStr.h"

std::string TFloatField::DisplayText(const Variant& value) const {
    // A value that is no number (a text stored in the column) is shown as stored, as for any field.
    if (m_wholeDigits && value.Type() == ftFloat)
        return FloatToStrWholeDigits(value.AsFloat());
    return TField::DisplayText(value);
}
