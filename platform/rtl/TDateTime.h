#pragma once
#include "platform/rtl/PlatformApi.h"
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

PLATFORM_API bool IsLeapYear(int year);
PLATFORM_API int DaysInMonth(int year, int month);
// False when the parts do not name a day of the years 1 to 9999.
PLATFORM_API bool TryEncodeDate(int year, int month, int day, TDateTime& result);
// False when the parts do not name a time of day (hour < 24, min < 60, sec < 60, msec < 1000).
PLATFORM_API bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& result);
// EConvertError for a value outside the years 1 to 9999.
PLATFORM_API TCalendarDate DecodeDate(TDateTime value);
PLATFORM_API TTimeOfDay DecodeTime(TDateTime value);
// Joins a day and a time of day, honouring the backwards count of days before day zero.
PLATFORM_API TDateTime ComposeDateTime(TDateTime date, TDateTime time);
// The whole-day part as a signed 64-bit count, truncated toward zero; EConvertError when it has none.
PLATFORM_API int64_t DateTimeToDays(TDateTime value);
// The time of day of a value in [0, 1), whatever the sign of the day count.
PLATFORM_API TDateTime TimeOf(TDateTime value);
// The local date and time now.
PLATFORM_API TDateTime Now();
