// Date-time values as text: the format letters, the locale's separators and markers, and the display
// text of date-time fields (date alone at midnight, date and time otherwise, empty when null).
#include "platform/rtl/FormatDateTime.h"

#include <gtest/gtest.h>

namespace {

// Checks FormatDateTime and DateTimeToDisplayText on TDateTime values built by this helper, which
// encodes the date and the time separately and composes them, failing the test if either part is
// out of range. FormatDateTime reads format letters in upper or lower case, writes / and : as the
// locale's date and time separators, and writes ampm as its markers. DateTimeToDisplayText writes
// ShortDateFormat, adds a space and LongTimeFormat only when the time part is nonzero, and gives
// empty text for null.
TDateTime dateTime(int year, int month, int day, int hour = 0, int min = 0, int sec = 0, int msec = 0) {
    TDateTime date = 0;
    TDateTime time = 0;
    EXPECT_TRUE(TryEncodeDate(year, month, day, date));
    EXPECT_TRUE(TryEncodeTime(hour, min, sec, msec, time));
    return ComposeDateTime(date, time);
}

// Sets only the three fields the display tests vary, and every other field keeps its
// TFormatSettings default.
TFormatSettings settings(const char* shortDate, char dateSeparator, const char* longTime) {
    TFormatSettings result;
    result.ShortDateFormat = shortDate;
    result.DateSeparator = dateSeparator;
    result.LongTimeFormat = longTime;
    return result;
}

} // namespace

TEST(FormatDateTime, WritesEachFormatLetter) {
    struct Case {
        const char* format;
        TDateTime value;
        const char* text;
    };
    const TDateTime morning = dateTime(2003, 3, 8, 9, 5, 7);
    const TDateTime afternoon = dateTime(2003, 11, 28, 15, 11, 13, 955);
    // Both y and yy give two digits. 0:30 shows as 12 AM and noon as 12 PM. With default settings,
    // / prints as -. The last two cases use a date before day zero, where the day and the hour
    // must still read 29 and 06.
    const Case cases[] = {
        {"d", morning, "8"},
        {"dd", morning, "08"},
        {"m", morning, "3"},
        {"mm", afternoon, "11"},
        {"yy", morning, "03"},
        {"y", morning, "03"},
        {"yyyy", morning, "2003"},
        {"yyyy-mm-dd", morning, "2003-03-08"},
        {"YYYY-MM-DD", morning, "2003-03-08"},
        {"h:n:s", morning, "9:5:7"},
        {"hh:nn:ss", morning, "09:05:07"},
        {"hh:nn:ss", afternoon, "15:11:13"},
        {"h:nn ampm", afternoon, "3:11 PM"},
        {"h:nn AMPM", morning, "9:05 AM"},
        {"hh:nn ampm", dateTime(2003, 3, 8, 0, 30), "12:30 AM"},
        {"h:nn ampm", dateTime(2003, 3, 8, 12, 0), "12:00 PM"},
        {"yyyy年m月d日", morning, "2003年3月8日"},
        {"dd.mm.yyyy", morning, "08.03.2003"},
        {"d/m/yy", morning, "8-3-03"},
        {"dd", dateTime(1899, 12, 29, 6), "29"},
        {"hh", dateTime(1899, 12, 29, 6), "06"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDateTime(c.format, c.value, TFormatSettings{}), c.text) << c.format;
}

TEST(FormatDateTime, UsesTheLocaleSeparatorsAndMarkers) {
    TFormatSettings chinese = settings("yyyy/m/d", '/', "ampm h:nn:ss");
    chinese.TimeAMString = "上午";
    chinese.TimePMString = "下午";
    EXPECT_EQ(FormatDateTime("yyyy/m/d", dateTime(2003, 3, 8), chinese), "2003/3/8");
    // The ampm marker takes the locale's strings wherever it stands in the format, here before the
    // hour.
    EXPECT_EQ(FormatDateTime("ampm h:nn:ss", dateTime(2003, 3, 8, 15, 11, 13), chinese), "下午 3:11:13");
    EXPECT_EQ(FormatDateTime("ampm h:nn", dateTime(2003, 3, 8, 9, 30), chinese), "上午 9:30");
    TFormatSettings dots = settings("dd/mm/yyyy", '.', "hh:nn");
    dots.TimeSeparator = '.';
    // With both separators set to '.', the format dd/mm/yyyy hh:nn gives 08.03.2003 15.11.
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn", dateTime(2003, 3, 8, 15, 11), dots), "08.03.2003 15.11");
}

TEST(DateTimeToDisplayText, ShowsTheTimeOnlyWhenThereIsOne) {
    struct Case {
        const char* name;
        TFormatSettings settings;
        TDateTime value;
        bool isNull;
        const char* text;
    };
    const TFormatSettings iso = settings("yyyy-mm-dd", '-', "hh:nn:ss");
    const TFormatSettings us = settings("m/d/yy", '/', "h:nn:ss ampm");
    // The hh:nn:ss format drops the 955 milliseconds, and one second past midnight already counts
    // as a time worth showing. A value of 0 that is not null prints as day zero, 1899-12-30, while
    // isNull gives empty text whatever the value.
    const Case cases[] = {
        {"date alone", iso, dateTime(2003, 3, 8), false, "2003-03-08"},
        {"date and time", iso, dateTime(2003, 3, 9, 15, 11, 13, 955), false, "2003-03-09 15:11:13"},
        {"one second past midnight", iso, dateTime(2003, 3, 9, 0, 0, 1), false, "2003-03-09 00:00:01"},
        {"null", iso, 0, true, ""},
        {"day zero", iso, 0, false, "1899-12-30"},
        {"a time on day zero", iso, 0.5, false, "1899-12-30 12:00:00"},
        {"month first, afternoon", us, dateTime(2003, 3, 9, 15, 11, 13), false, "3/9/03 3:11:13 PM"},
        {"day first", settings("dd/mm/yyyy", '/', "hh:nn:ss"), dateTime(2003, 3, 9), false, "09/03/2003"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateTimeToDisplayText(c.value, c.isNull, c.settings), c.text) << c.name;
}
