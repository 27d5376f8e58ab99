#pragma once
// The platform's date-time: days since 30 December 1899, the fraction being the time of day.
// For dates before day zero the whole part counts backwards and the fraction still counts forward
// (-1.25 is 29 December 1899, 06:00).
#include <cstdint>

using TDateTime = double;

struct TCalendarDate {
    int Year = 0;
    int Month = 0;
    int Day = 0;
};

struct TTimeOfDay {
    int Hour = 0;
    int Min = 0;
    int Sec = 0;
    int MSec = 0;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
// False when the parts do not name a day of the years 1 to 9999.
bool TryEncodeDate(int year, int month, int day, TDateTime& result);
// False when the parts do not name a time of day (hour < 24, min < 60, sec < 60, msec < 1000).
bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& result);
// EConvertError for a value outside the years 1 to 9999.
TCalendarDate DecodeDate(TDateTime value);
TTimeOfDay DecodeTime(TDateTime value);
// Joins a day and a time of day, honouring the backwards count of days before day zero.
TDateTime ComposeDateTime(TDateTime date, TDateTime time);
// The whole-day part as a signed 64-bit count, truncated toward zero; EConvertError when it has none.
int64_t DateTimeToDays(TDateTime value);
// The time of day of a value in [0, 1), whatever the sign of the day count.
TDateTime TimeOf(TDateTime value);
// The local date and time now.
TDateTime Now();
