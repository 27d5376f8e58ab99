/*
 * Builds the tagged values of ReportValue and turns them back into numbers and printable text,
 * using the runtime's float and date formatters.
 */
#include "platform/report/ReportValue.h"

#include "platform/report/ReportError.h"
#include "platform/rtl/FloatToStr.h"
#include "platform/rtl/FormatDateTime.h"

ReportValue ReportValue::fromDateTime(TDateTime value) {
    // Starts as a number holding the date-time's value and is then retagged, so toNumber still
    // yields that value.
    ReportValue result(value);
    result.m_kind = Kind::DateTime;
    return result;
}

ReportValue ReportValue::fromWholeDigitsNumber(double number) {
    ReportValue result(number);
    // Only this factory sets the flag; values built by the constructors, as arithmetic results
    // are, print as plain numbers.
    result.m_wholeDigits = true;
    return result;
}

long double ReportValue::toNumber() const {
    if (m_kind == Kind::Text)
        throw ReportError("\"" + m_text.toStdString() + "\" 不是数值");
    // A null value returns its default 0 here.
    return m_number;
}

QString ReportValue::toText(const TFormatSettings& settings) const {
    switch (m_kind) {
    case Kind::Null:
        return {};
    case Kind::Text:
        return m_text;
    case Kind::Number: {
        // The extended-precision value is narrowed to double for the formatters.
        const auto number = static_cast<double>(m_number);
        return QString::fromStdString(m_wholeDigits ? FloatToStrWholeDigits(number, settings)
                                                    : FloatToStr(number, settings));
    }
    case Kind::DateTime:
        return QString::fromStdString(
            DateTimeToDisplayText(static_cast<TDateTime>(m_number), false, settings));
    }
    return {};
}
