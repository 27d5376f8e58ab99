/*
 * Converts between calendar dates, times of day and the platform's day-count doubles. Dates go
 * through day counts from 1 January 1970 in the proleptic Gregorian calendar, shifted by the 25569
 * days to day zero. Times are fractions of 86,400,000 milliseconds. Now builds its value from the
 * local clock through the same encoders.
 */
#include "platform/rtl/TDateTime.h"

#include "platform/rtl/Exceptions.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace {

// Day zero of the platform's scale is 30 December 1899, 25569 days before 1 January 1970.
constexpr int64_t kUnixEpochDay = 25569;
// 1 January 0001 and 31 December 9999: the days a calendar date can name.
constexpr int64_t kFirstDay = -693593;
constexpr int64_t kLastDay = 2958465;

// Days from 1 January 1970 to a civil date (proleptic Gregorian calendar).
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years start in March here, so January and February belong to the year before and the leap
    // day falls last.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year: 1 March is 0, and 1 January (m + 9 = 10) is (1530 + 2) / 5 =
    // 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the count of days from 1 March of year 0 to 1 January 1970; 146097 is the number
    // of days in each 400-year era.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

TCalendarDate civilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

} // namespace

bool IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Month must be 1 to 12, since it indexes the table directly.
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime& result) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return false;
    // For example, 1 January 1970 gives 0 + 25569 = 25569, and 30 December 1899 gives day zero.
    result = static_cast<double>(daysFromCivil(year, month, day) + kUnixEpochDay);
    return true;
}

bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& result) {
    if (hour < 0 || hour >= 24 || min < 0 || min >= 60 || sec < 0 || sec >= 60 || msec < 0 || msec >= 1000)
        return false;
    // For example, 12:00 is 43,200,000 ms, half of 86,400,000, so it encodes as 0.5.
    result = (((hour * 60.0 + min) * 60.0 + sec) * 1000.0 + msec) / 86400000.0;
    return true;
}

TCalendarDate DecodeDate(TDateTime value) {
    const int64_t days = DateTimeToDays(value);
    if (days < kFirstDay || days > kLastDay)
        throw EConvertError("Invalid date and time value");
    return civilFromDays(days - kUnixEpochDay);
}

TTimeOfDay DecodeTime(TDateTime value) {
    // Rounded to the millisecond, so that 0.5 day stored as a double reads 12:00:00.000.
    auto ms = static_cast<int64_t>(std::llround(TimeOf(value) * 86400000.0));
    // Rounding a fraction just below 1 can give a full day, so it is held at 23:59:59.999.
    if (ms >= 86400000)
        ms = 86399999;
    return {static_cast<int>(ms / 3600000), static_cast<int>(ms / 60000 % 60),
            static_cast<int>(ms / 1000 % 60), static_cast<int>(ms % 1000)};
}

TDateTime ComposeDateTime(TDateTime date, TDateTime time) {
    const double day = std::trunc(date);
    const double fraction = std::fabs(time - std::trunc(time));
    // Before day zero the fraction is taken off: day -1 with 0.25 gives -1.25, which is 29
    // December 1899, 06:00.
    return date < 0 ? day - fraction : day + fraction;
}

int64_t DateTimeToDays(TDateTime value) {
    // Beyond 2^63 days (or not a number) the count has no 64-bit form at all.
    const double days = std::trunc(value);
    // Written as a negated test so that NaN, which fails every comparison, is refused too.
    if (!(std::fabs(days) < 9.2e18))
        throw EConvertError("Invalid date and time value");
    return static_cast<int64_t>(days);
}

TDateTime TimeOf(TDateTime value) {
    // The distance from the whole part, so -1.25 gives 0.25, not -0.25.
    return std::fabs(value - std::trunc(value));
}

TDateTime Now() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    TDateTime date = 0;
    TDateTime time = 0;
    TryEncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, date);
    TryEncodeTime(local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(ms), time);
    return date + time;
}
