// Calendar conversions of the platform's date-time: day zero, leap years, times of day and the
// backwards count of days before day zero.
#include "platform/rtl/TDateTime.h"

#include "platform/rtl/Exceptions.h"

#include <cmath>

#include <gtest/gtest.h>

// Serials count days from day zero, 30 December 1899: 1 January 1900 is 2 and 1 March 1900 is 61
// (2 + 31 + 28), so 1900 has no 29 February.
TEST(TDateTime, EncodesAndDecodesCalendarDays) {
    struct Case {
        int year, month, day;
        double serial;
    };
    const Case cases[] = {{1899, 12, 30, 0},    {1899, 12, 29, -1},  {1900, 1, 1, 2},        {1900, 3, 1, 61},
                          {2000, 2, 29, 36585}, {2003, 3, 8, 37688}, {9999, 12, 31, 2958465}};
    for (const auto& c : cases) {
        TDateTime value = 0;
        ASSERT_TRUE(TryEncodeDate(c.year, c.month, c.day, value)) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(value, c.serial);
        const TCalendarDate back = DecodeDate(value);
        EXPECT_EQ(back.Year, c.year);
        EXPECT_EQ(back.Month, c.month);
        EXPECT_EQ(back.Day, c.day);
    }
}

// Each refusal leaves the output untouched, so value is still 42; year 0 and hour 24 are out of
// range.
TEST(TDateTime, RefusesDaysThatDoNotExist) {
    TDateTime value = 42;
    EXPECT_FALSE(TryEncodeDate(2001, 2, 29, value));
    EXPECT_FALSE(TryEncodeDate(2000, 13, 1, value));
    EXPECT_FALSE(TryEncodeDate(0, 1, 1, value));
    EXPECT_FALSE(TryEncodeTime(24, 0, 0, 0, value));
    EXPECT_EQ(value, 42);
}

// 37689 is 9 March 2003, and the 955 milliseconds survive encoding and decoding; -1.25 is day -1
// with a quarter-day, 6:00, as its time.
TEST(TDateTime, TimeOfDayAndComposition) {
    TDateTime time = 0;
    ASSERT_TRUE(TryEncodeTime(15, 11, 13, 955, time));
    const TTimeOfDay t = DecodeTime(37689 + time);
    EXPECT_EQ(t.Hour, 15);
    EXPECT_EQ(t.Min, 11);
    EXPECT_EQ(t.Sec, 13);
    EXPECT_EQ(t.MSec, 955);
    EXPECT_DOUBLE_EQ(ComposeDateTime(37689, 0.25), 37689.25);
    // Before day zero the fraction is taken away from the (negative) day.
    EXPECT_DOUBLE_EQ(ComposeDateTime(-1, 0.25), -1.25);
    EXPECT_EQ(DateTimeToDays(-1.25), -1);
    EXPECT_DOUBLE_EQ(TimeOf(-1.25), 0.25);
}

// The calendar ends at 2958465, 31 December 9999, and starts at -693593, 1 January of year 1. A
// fraction within the last day still decodes, while a day beyond either end or a NaN throws
// EConvertError.
TEST(TDateTime, ValuesBeyondTheCalendarAreRefused) {
    for (const double value : {4.44444e93, -1e19, 2958466.0, -693594.0}) {
        EXPECT_THROW(DecodeDate(value), EConvertError) << value;
    }
    EXPECT_THROW(DateTimeToDays(std::nan("")), EConvertError);
    EXPECT_EQ(DecodeDate(2958465.5).Year, 9999);
    EXPECT_EQ(DecodeDate(-693593).Year, 1);
}
