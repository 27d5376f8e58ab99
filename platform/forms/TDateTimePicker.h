#pragma once
#include "platform/rtl/PlatformApi.h"
// The date picker: a date field in the locale's short date format that the user steps with the
// arrow keys (or types field by field) or picks from a drop-down month calendar. Its value is a full
// date-time; a change by the user replaces the day and keeps the time of day.
#include "platform/forms/FormTypes.h"
#include "platform/forms/TQtComponent.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/TDateTime.h"

#include <QDateEdit>

// What the picker edits. Only the date is offered: the time of day is never shown or edited.
enum TDateTimeKind { dtkDate };
// How the date is chosen besides the arrow keys: a drop-down month calendar or up-down arrows.
enum TDTDateMode { dmComboBox, dmUpDown };

// A value the picker cannot take.
class PLATFORM_API EDateTimeError : public Exception {
public:
    using Exception::Exception;
};

class PLATFORM_API TDateTimePicker : public TQtComponent<QDateEdit> {
    Q_OBJECT
public:
    // The days the picker accepts, those of the classic month-calendar control: from 14 September
    // 1752 (the first day of the Gregorian calendar in Britain) to 31 December 9999.
    static const QDate MinDate;
    static const QDate MaxDate;

    explicit TDateTimePicker(TComponent* owner, QWidget* parent = nullptr,
                             const TFormatSettings& settings = FormatSettings());

    TDateTimeKind Kind() const { return dtkDate; }
    TDTDateMode DateMode() const { return calendarPopup() ? dmComboBox : dmUpDown; }
    void SetDateMode(TDTDateMode mode) { setCalendarPopup(mode == dmComboBox); }

    // The value, day and time of day.
    TDateTime DateTime() const { return m_value; }
    // Shows the value's day and keeps its time of day; raises no OnChange. A value whose day lies
    // outside MinDate..MaxDate (or that is no number) fails with EDateTimeError "Failed to set
    // calendar date or time" and the picker keeps its value.
    void SetDateTime(TDateTime value);

    // Raised after each change of the value by the user, never for a value set by code. An error
    // that the handler raises goes to the application's default error report.
    TNotifyEvent OnChange;

private:
    void userChangedDate(QDate date);

    TDateTime m_value = 0;
};
