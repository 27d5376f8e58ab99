// Text to a date-time under several locales: the order and separator of the short date format, dates
// without a year, the two-digit year window, times with seconds and morning/afternoon markers, a time
// alone on day zero, and the exact message of every text that is refused.
#include "platform/rtl/StrToDateTime.h"

#include "ConvertError.h"

#include <gtest/gtest.h>

namespace {

// The tests' "today" lies in 2026, so two-digit years fall between 1976 and 2075.
constexpr int kCurrentYear = 2026;

// Default settings with only the short date format and its separator changed; the time separator
// and the morning and afternoon markers keep their defaults.
TFormatSettings dateSettings(const char* shortDateFormat, char dateSeparator) {
    TFormatSettings settings;
    settings.ShortDateFormat = shortDateFormat;
    settings.DateSeparator = dateSeparator;
    return settings;
}

// The format writes four-digit years, yet shorter years in the text still go through the two-digit
// window, as the year cases below rely on.
const TFormatSettings kIso = dateSettings("yyyy-mm-dd", '-');
const TFormatSettings kDayFirst = dateSettings("dd/mm/yyyy", '/');
// Month first with a two-digit year, so "3/8/03" is the eighth of March 2003.
const TFormatSettings kMonthFirst = dateSettings("m/d/yy", '/');
// Locales that write a blank after each separator, end a date with its separator, or part month and
// year with a blank alone.
const TFormatSettings kKorean = [] {
    // Year, month and day, each followed by the separator and a blank, with the locale's own
    // morning and afternoon markers.
    TFormatSettings settings = dateSettings("yy. m. d.", '.');
    settings.TimeAMString = "오전";
    settings.TimePMString = "오후";
    return settings;
}();
const TFormatSettings kHungarian = dateSettings("yyyy. mm. dd.", '.');
const TFormatSettings kSlovak = dateSettings("d. m. yyyy", '.');
// A blank alone parts month and year, so "14/12 2026" is a full date while "14/12 10:30" is day,
// month and a time.
const TFormatSettings kBlankBeforeYear = dateSettings("dd/mm yyyy", '/');
// Besides these markers, the plain AM and PM are still read under these settings, as a case below
// shows.
const TFormatSettings kChinese = [] {
    TFormatSettings settings = dateSettings("yyyy/m/d", '/');
    settings.TimeAMString = "上午";
    settings.TimePMString = "下午";
    return settings;
}();

// A bad calendar value only fails the expectation; the part that failed stays zero and the value
// is still composed.
TDateTime dateTime(int year, int month, int day, int hour = 0, int min = 0, int sec = 0) {
    TDateTime date = 0;
    TDateTime time = 0;
    EXPECT_TRUE(TryEncodeDate(year, month, day, date));
    EXPECT_TRUE(TryEncodeTime(hour, min, sec, 0, time));
    return ComposeDateTime(date, time);
}

// The settings are held by reference, which the namespace-scope constants outlive.
struct Case {
    const char* name;
    const TFormatSettings& settings;
    const char* text;
    TDateTime expected;
};

} // namespace

// The order of day, month and year comes from the short date format, so "08/03/2003" and
// "3/8/2003" are the same day under different settings. A day before day zero gives a negative
// serial, here -1.
TEST(StrToDateTime, ReadsDatesInTheOrderOfTheShortDateFormat) {
    const Case cases[] = {
        {"iso", kIso, "2003-03-08", dateTime(2003, 3, 8)},
        {"iso without leading zeros", kIso, "2003-3-8", dateTime(2003, 3, 8)},
        {"blanks around", kIso, "  2003-03-08  ", dateTime(2003, 3, 8)},
        {"iso leap day", kIso, "2000-02-29", dateTime(2000, 2, 29)},
        {"iso first year", kIso, "0001-01-01", dateTime(1, 1, 1)},
        {"iso last year", kIso, "9999-12-31", dateTime(9999, 12, 31)},
        {"day first", kDayFirst, "08/03/2003", dateTime(2003, 3, 8)},
        {"day first short", kDayFirst, "8/3/2003", dateTime(2003, 3, 8)},
        {"month first", kMonthFirst, "3/8/2003", dateTime(2003, 3, 8)},
        {"month first two-digit year", kMonthFirst, "3/8/03", dateTime(2003, 3, 8)},
        {"chinese", kChinese, "2003/3/8", dateTime(2003, 3, 8)},
        {"before day zero", kIso, "1899-12-29", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrToDateTime(c.text, c.settings, kCurrentYear), c.expected) << c.name;
}

// Blanks after separators and a trailing separator are read where the format writes them but may
// be left out, as "26.12.14" shows; with only two numbers the year is the current one.
TEST(StrToDateTime, ReadsBlanksAndTrailingSeparatorsWhereTheLocaleWritesThem) {
    const Case cases[] = {
        {"blanks after separators, trailing one", kKorean, "26. 12. 14.", dateTime(2026, 12, 14)},
        {"with the marker and time", kKorean, "26. 12. 14. 오후 3:11:13", dateTime(2026, 12, 14, 15, 11, 13)},
        {"without the blanks", kKorean, "26.12.14", dateTime(2026, 12, 14)},
        {"two numbers, trailing separator", kKorean, "12. 14.", dateTime(kCurrentYear, 12, 14)},
        {"two numbers and a time", kKorean, "12. 14. 3:11", dateTime(kCurrentYear, 12, 14, 3, 11)},
        {"full year", kHungarian, "2026. 12. 14. 0:00:00", dateTime(2026, 12, 14)},
        {"blanks but no trailing separator", kSlovak, "14. 12. 2026 10:30", dateTime(2026, 12, 14, 10, 30)},
        {"a blank alone before the year", kBlankBeforeYear, "14/12 2026", dateTime(2026, 12, 14)},
        {"day and month, then a time", kBlankBeforeYear, "14/12 10:30",
         dateTime(kCurrentYear, 12, 14, 10, 30)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrToDateTime(c.text, c.settings, kCurrentYear), c.expected) << c.name;
}

// With two numbers the year is the part left out, so the other two keep the order of the format:
// under ISO, "03-08" is month then day.
TEST(StrToDateTime, TwoNumbersAreDayAndMonthOfTheCurrentYear) {
    const Case cases[] = {
        {"iso: month then day", kIso, "03-08", dateTime(kCurrentYear, 3, 8)},
        {"day first", kDayFirst, "8/3", dateTime(kCurrentYear, 3, 8)},
        {"month first", kMonthFirst, "3/8", dateTime(kCurrentYear, 3, 8)},
        {"with a time", kDayFirst, "8/3 10:30", dateTime(kCurrentYear, 3, 8, 10, 30)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrToDateTime(c.text, c.settings, kCurrentYear), c.expected) << c.name;
}

// One- and two-digit years land from fifty years before the current year to forty-nine after: in
// 2026, 76 is 1976 and 75 is 2075; in 1999, 49 is 1949 and 48 is 2048.
TEST(StrToDateTime, ShortYearsFallInTheHundredYearsAroundTheCurrentYear) {
    struct YearCase {
        int currentYear;
        const char* text;
        int year;
    };
    const YearCase cases[] = {
        {2026, "76-1-1", 1976},
        {2026, "75-1-1", 2075},
        {2026, "0-1-1", 2000},
        {2026, "5-1-1", 2005},
        {2026, "03-1-1", 2003},
        {2026, "99-1-1", 1999},
        {2000, "50-1-1", 1950},
        {2000, "49-1-1", 2049},
        {2000, "0-1-1", 2000},
        {1999, "49-1-1", 1949},
        {1999, "48-1-1", 2048},
        {1999, "50-1-1", 1950},
        // Three or four digits are the year as written.
        {2026, "099-1-1", 99},
        {2026, "0099-1-1", 99},
        {2026, "1976-1-1", 1976},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrToDateTime(c.text, kIso, c.currentYear), dateTime(c.year, 1, 1))
            << c.text << " in " << c.currentYear;
}

// 12:00 AM is midnight and 12:30 PM is half past noon; markers may come before or after the time
// and in small letters. A time alone falls on day zero, and before day zero the time is taken away
// from the negative day, so 6:00 on day -1 gives -1.25.
TEST(StrToDateTime, ReadsTimesAfterTheDateAndAlone) {
    const Case cases[] = {
        {"hours and minutes", kIso, "2003-03-09 15:11", dateTime(2003, 3, 9, 15, 11)},
        {"with seconds", kIso, "2003-03-09 15:11:13", dateTime(2003, 3, 9, 15, 11, 13)},
        {"several blanks", kIso, "2003-03-09   15:11 ", dateTime(2003, 3, 9, 15, 11)},
        {"afternoon", kIso, "2003-03-09 3:11 PM", dateTime(2003, 3, 9, 15, 11)},
        {"afternoon with seconds", kIso, "2003-03-09 03:11:13PM", dateTime(2003, 3, 9, 15, 11, 13)},
        {"marker in small letters", kIso, "2003-03-09 3:11 pm", dateTime(2003, 3, 9, 15, 11)},
        {"midnight", kIso, "2003-03-09 12:00 AM", dateTime(2003, 3, 9)},
        {"noon", kIso, "2003-03-09 12:30 PM", dateTime(2003, 3, 9, 12, 30)},
        {"morning", kIso, "2003-03-09 9:05 am", dateTime(2003, 3, 9, 9, 5)},
        {"locale marker after", kChinese, "2003/3/9 3:11 下午", dateTime(2003, 3, 9, 15, 11)},
        {"locale marker before", kChinese, "2003/3/9 下午 3:11", dateTime(2003, 3, 9, 15, 11)},
        {"plain marker beside locale ones", kChinese, "2003/3/9 3:11 PM", dateTime(2003, 3, 9, 15, 11)},
        {"last second of the day", kDayFirst, "31/12/2003 23:59:59", dateTime(2003, 12, 31, 23, 59, 59)},
        {"time before day zero", kIso, "1899-12-29 06:00", -1.25},
        {"time alone", kIso, "15:11:13", dateTime(1899, 12, 30, 15, 11, 13)},
        {"time alone, blanks around", kIso, " 10:30 ", dateTime(1899, 12, 30, 10, 30)},
        {"time alone with marker", kIso, "10:30 PM", dateTime(1899, 12, 30, 22, 30)},
        {"locale time alone", kChinese, "上午 10:30", dateTime(1899, 12, 30, 10, 30)},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(StrToDateTime(c.text, c.settings, kCurrentYear), c.expected) << c.name;
    // Noon alone is half of day zero.
    EXPECT_DOUBLE_EQ(StrToDateTime("12:00", kIso, kCurrentYear), 0.5);
}

// Every refused text gets the same message, whatever the cause: a lone number, a missing or extra
// part, a day the calendar lacks, an hour or minute out of range, a marker after a 24-hour time, a
// date and time run together, or blanks and separators where the format has none.
TEST(StrToDateTime, RefusesWithTheTextInTheMessage) {
    struct Refusal {
        const TFormatSettings& settings;
        const char* text;
    };
    const Refusal cases[] = {
        {kIso, ""},
        {kIso, "   "},
        {kIso, "abc"},
        {kIso, "2003"},
        {kIso, "10"},
        {kIso, "10:"},
        {kIso, "2003-03-"},
        {kIso, "2003-03-08x"},
        {kIso, "2003-03-08-01"},
        {kIso, "2003/03/08"},
        {kDayFirst, "2003-03-08"},
        {kIso, "2003-02-29"},
        {kIso, "2003-13-01"},
        {kIso, "2003-00-10"},
        {kIso, "0000-01-01"},
        {kIso, "12345-1-1"},
        {kDayFirst, "31/04/2003"},
        {kMonthFirst, "13/1/03"},
        {kIso, "2003-03-0810:30"},
        {kIso, "2003-03-08 10"},
        {kIso, "2003-03-08 24:00"},
        {kIso, "2003-03-08 10:60"},
        {kIso, "2003-03-08 10:30:60"},
        {kIso, "2003-03-08 10:30:"},
        {kIso, "2003-03-08 13:00 PM"},
        {kIso, "2003-03-08 10:30 XM"},
        {kIso, "2003-03-08 PM"},
        {kIso, "2003-03-08 10:30 PM PM"},
        {kIso, "PM"},
        {kChinese, "上午 10:30 下午"},
        {kIso, "2003-03-08T10:30"},
        // Blanks and separators only where the locale writes them.
        {kIso, "2003- 03- 08"},
        {kIso, "2003-03-08-"},
        {kIso, "2003 03 08"},
        {kDayFirst, "08/03/2003/"},
        {kSlovak, "14. 12. 2026."},
        {kKorean, "26. 12. 14.."},
        {kKorean, "26.. 12. 14"},
        {kKorean, "26 12 14"},
        {kKorean, "26. 12. 14. ."},
    };
    // The text is quoted in the message exactly as given, blanks and all.
    for (const auto& c : cases)
        EXPECT_EQ(convertErrorOf([&] { StrToDateTime(c.text, c.settings, kCurrentYear); }),
                  "'" + std::string(c.text) + "' is not a valid date and time")
            << c.text;
}

// Without a current year argument, the missing year of "3-8" is the clock's year; a full date does
// not depend on it.
TEST(StrToDateTime, TakesTheCurrentYearFromTheClockByDefault) {
    const int year = DecodeDate(Now()).Year;
    EXPECT_EQ(StrToDateTime("3-8", kIso), dateTime(year, 3, 8));
    EXPECT_EQ(StrToDateTime("2003-03-08", kIso), dateTime(2003, 3, 8));
}
