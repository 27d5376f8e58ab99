#include "platform/report/ReportValue.h"

#include "platform/report/ReportError.h"
#include "platform/rtl/FloatToStr.h"
#include "platform/rtl/FormatDateTime.h"

#include <QDate>
#include <QDateTime>

namespace {

TDateTime fromQDate(const QDate& date) {
    TDateTime value = 0;
    TryEncodeDate(date.year(), date.month(), date.day(), value);
    return value;
}

TDateTime fromQTime(const QTime& time) {
    TDateTime value = 0;
    TryEncodeTime(time.hour(), time.minute(), time.second(), time.msec(), value);
    return value;
}

} // namespace

ReportValue ReportValue::fromDateTime(TDateTime value) {
    ReportValue result(value);
    result.m_kind = Kind::DateTime;
    return result;
}

ReportValue ReportValue::fromVariant(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QString:
        return ReportValue(value.toString());
    case QMetaType::QDate:
        return fromDateTime(fromQDate(value.toDate()));
    case QMetaType::QDateTime: {
        const QDateTime dateTime = value.toDateTime();
        return fromDateTime(ComposeDateTime(fromQDate(dateTime.date()), fromQTime(dateTime.time())));
    }
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return ReportValue(value.toDouble());
    default:
        return {};
    }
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

QVariant ReportValue::toVariant() const {
    switch (m_kind) {
    case Kind::Null:
        return {};
    case Kind::Text:
        return m_text;
    case Kind::Number:
    case Kind::DateTime:
        return static_cast<double>(m_number);
    }
    return {};
}
