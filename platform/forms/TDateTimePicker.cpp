#include "platform/forms/TDateTimePicker.h"

#include "platform/forms/TApplication.h"
#include "platform/rtl/Text.h"

#include <QCalendarWidget>

namespace {

// How many times the letter repeats from that place, in either case.
size_t runLength(const std::string& format, size_t at) {
    size_t end = at;
    while (end < format.size() && UpCase(format[end]) == UpCase(format[at]))
        ++end;
    return end - at;
}

// The short date format in Qt's notation: day and month with or without a leading zero, the year
// with two or four digits, "/" as the date separator and everything else as quoted literal text.
QString qtDateFormat(const TFormatSettings& settings) {
    const std::string& format = settings.ShortDateFormat;
    QString result;
    size_t at = 0;
    while (at < format.size()) {
        const char letter = UpCase(format[at]);
        const size_t run = letter == 'D' || letter == 'M' || letter == 'Y' ? runLength(format, at) : 1;
        if (letter == 'D')
            result += run == 1 ? "d" : "dd";
        else if (letter == 'M')
            result += run == 1 ? "M" : "MM";
        else if (letter == 'Y')
            result += run <= 2 ? "yy" : "yyyy";
        else if (format[at] == '/')
            result += QString("'%1'").arg(QChar(settings.DateSeparator));
        else if (format[at] == '\'')
            result += "''";
        else
            result += QString("'%1'").arg(QChar(format[at]));
        at += run;
    }
    return result;
}

QDate dayOf(TDateTime value) {
    const TCalendarDate date = DecodeDate(value);
    return QDate(date.Year, date.Month, date.Day);
}

TDateTime dateTimeOf(QDate date) {
    TDateTime result = 0;
    TryEncodeDate(date.year(), date.month(), date.day(), result);
    return result;
}

} // namespace

const QDate TDateTimePicker::MinDate(1752, 9, 14);
const QDate TDateTimePicker::MaxDate(9999, 12, 31);

TDateTimePicker::TDateTimePicker(TComponent* owner, QWidget* parent, const TFormatSettings& settings)
    : TQtComponent<QDateEdit>(owner, parent) {
    setDisplayFormat(qtDateFormat(settings));
    setDateRange(MinDate, MaxDate);
    setCalendarPopup(true);
    calendarWidget()->setGridVisible(true);
    setDate(dayOf(m_value));
    connect(this, &QDateEdit::dateChanged, this, &TDateTimePicker::userChangedDate);
}

void TDateTimePicker::SetDateTime(TDateTime value) {
    // Whole days count toward zero, so these bounds admit exactly the days MinDate to MaxDate.
    const bool inRange = value > dateTimeOf(MinDate) - 1 && value < dateTimeOf(MaxDate) + 1;
    if (!inRange)
        throw EDateTimeError("Failed to set calendar date or time");
    const QSignalBlocker codeChange(this);
    m_value = value;
    setDate(dayOf(value));
}

void TDateTimePicker::userChangedDate(QDate date) {
    // Qt also reports the same day again, as when Enter re-reads the field: that is no change.
    if (date == dayOf(m_value))
        return;
    m_value = ComposeDateTime(dateTimeOf(date), TimeOf(m_value));
    Application()->DispatchEvent(OnChange, this);
}
