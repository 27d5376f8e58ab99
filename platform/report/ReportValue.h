#pragma once
#include "platform/rtl/PlatformApi.h"
// One value of the report engine: null, a number (kept at extended precision while expressions
// compute), a text or a date-time.
#include "platform/rtl/TDateTime.h"

#include <QString>

struct TFormatSettings;

class PLATFORM_API ReportValue {
public:
    enum class Kind { Null, Number, Text, DateTime };

    ReportValue() = default;
    // Explicit, so that a caller storing an extended-precision total says where it becomes a double.
    explicit ReportValue(long double number) : m_kind(Kind::Number), m_number(number) {}
    ReportValue(double number) : ReportValue(static_cast<long double>(number)) {}
    ReportValue(int number) : ReportValue(static_cast<long double>(number)) {}
    ReportValue(QString text) : m_kind(Kind::Text), m_text(std::move(text)) {}
    ReportValue(const char* utf8) : ReportValue(QString::fromUtf8(utf8)) {}
    static ReportValue fromDateTime(TDateTime value);
    // A number that prints with all its digits when it is whole and a double holds it exactly, as a
    // float field with WholeDigits shows it (a document number); arithmetic on it gives plain numbers.
    static ReportValue fromWholeDigitsNumber(double number);

    Kind kind() const { return m_kind; }
    bool isNull() const { return m_kind == Kind::Null; }
    // The number of a number or a date-time; 0 for null. A text raises ReportError.
    long double toNumber() const;
    // The text as a report prints it: numbers with up to 15 significant digits (whole ones with all
    // their digits when made so), date-times as a short date (and the time when there is one), null
    // as the empty text.
    QString toText(const TFormatSettings& settings) const;

private:
    Kind m_kind = Kind::Null;
    long double m_number = 0;
    bool m_wholeDigits = false;
    QString m_text;
};
