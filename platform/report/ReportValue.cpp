#include "platform/report/ReportValue.h"

#include "platform/report/ReportError.h"
#include "platform/rtl/FloatToStr.h"
#include "platform/rtl/FormatDateTime.h"

ReportValue ReportValue::fromDateTime(TDateTime value) {
    ReportValue result(value);
    result.m_kind = Kind::DateTime;
    return result;
}

long double ReportValue::toNumber() const {
    if (m_kind == Kind::Text)
        throw ReportError("\"" + m_text.toStdString() + "\" 不是数值");
    return m_number;
}

QString ReportValue::toText(const TFormatSettings& settings) const {
    switch (m_kind) {
    case Kind::Null:
        return {};
    case Kind::Text:
        return m_text;
    case Kind::Number:
        return QString::fromStdString(FloatToStr(static_cast<double>(m_number), settings));
    case Kind::DateTime:
        return QString::fromStdString(
            DateTimeToDisplayText(static_cast<TDateTime>(m_number), false, settings));
    }
    return {};
}
