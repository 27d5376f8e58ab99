// Number display patterns of the grid cells and footers: digit places, the decimal separator, thousands
// separators, positive and negative sections, copied characters, sections without digit places, and
// rounding half away from zero.
#include "platform/rtl/FormatFloat.h"

#include <gtest/gtest.h>

namespace {

// One pattern, the value given to it and the exact text it must produce; the value is a long
// double so that totals with more precision than a double reach FormatFloat unchanged.
struct Case {
    const char* pattern;
    long double value;
    const char* text;
};

// Every case shares the same settings; the value is cast to double only for the failure message,
// while FormatFloat receives the long double itself.
void expectAll(const std::vector<Case>& cases, const TFormatSettings& settings) {
    for (const auto& c : cases)
        EXPECT_EQ(FormatFloat(c.pattern, c.value, settings), c.text)
            << '"' << c.pattern << "\" " << static_cast<double>(c.value);
}

} // namespace

// A leading comma turns on thousands separators, and the part after the semicolon is used for
// negatives. 999.995 carries into a new group as "1,000.00". With no negative section the minus
// goes before the whole text, copied blank included, as in "- 5.00". A pattern without digit
// places gives its own characters whatever the value.
TEST(FormatFloat, ShowsTheGridFormats) {
    expectAll(
        {
            {",0.000000;-,0.000000", 1234.5, "1,234.500000"},
            {",0.000000;-,0.000000", -1234.5, "-1,234.500000"},
            {",0.000000;-,0.000000", 0, "0.000000"},
            {",0.000000;-,0.000000", 0.0000005, "0.000001"},
            {",0.00;-,0.00", 12345.678, "12,345.68"},
            {",0.00;-,0.00", -12345.678, "-12,345.68"},
            {",0.00;-,0.00", 1234567890.125, "1,234,567,890.13"},
            {",0.00;-,0.00", 999.995, "1,000.00"},
            {",0.00;-,0.00", 100, "100.00"},
            {"0.00;-0.00", 12345.678, "12345.68"},
            {"0.00;-0.00", -12345.678, "-12345.68"},
            {"0.00;-0.00", 0, "0.00"},
            {" 0.00", 15.5, " 15.50"},
            {" 0.00", -5, "- 5.00"},
            {" 0.00", 0, " 0.00"},
            {"合计：", 0, "合计："},
            {"合计：", 17, "合计："},
            {"合计：", -3, "合计："},
        },
        TFormatSettings{});
}

// The double nearest to 2.675 or 1.005 lies just below the half, yet the texts round up, so
// rounding works on the decimal digits; halves go away from zero, 2.5 becoming 3 and -0.5 becoming
// -1.
TEST(FormatFloat, RoundsHalfAwayFromZeroOnTheDecimalValue) {
    expectAll(
        {
            {"0.00", 12345.678, "12345.68"},
            {"0.00", 2.675, "2.68"},
            {"0.00", 1.005, "1.01"},
            {"0.00", -2.675, "-2.68"},
            {"0.00", 0.125, "0.13"},
            {"0", 0.5, "1"},
            {"0", -0.5, "-1"},
            {"0", 1.5, "2"},
            {"0", 2.5, "3"},
            {"0.0", 9.96, "10.0"},
            {"0.00", 0.1L + 0.2L, "0.30"},
            // A value that rounds to zero shows as zero, without a minus.
            {"0.00;-0.00", -0.001, "0.00"},
            {"0.00", -0.004, "0.00"},
        },
        TFormatSettings{});
}

// Extra integer digits are never cut and go before the first digit place, so 123456 under "00-00"
// gives "1234-56". A decimal point with no places after it is dropped, an empty negative section
// falls back to the first with a minus, a lone comma gives an empty text, and an empty pattern
// gives the plain number.
TEST(FormatFloat, PlacesDigitsAndOtherCharacters) {
    expectAll(
        {
            {"000", 5, "005"},
            {"000", 12345, "12345"},
            {"0", 12345.4, "12345"},
            {".00", 0.5, ".50"},
            {".00", 12.5, "12.50"},
            {"0.", 5, "5"},
            {"#0.0 kg", 2.25, "#2.3 kg"},
            {"0.00;(0.00)", -3.5, "(3.50)"},
            {"0.00;", -3.5, "-3.50"},
            {"0.00;合计", -3.5, "合计"},
            {"0,000", 1234567, "1,234,567"},
            {"00-00", 1234, "12-34"},
            {"00-00", 123456, "1234-56"},
            {",0", 123, "123"},
            {",0", 1000, "1,000"},
            {",0", -1000, "-1,000"},
            {",", 1000, ""},
            {"0.00", 1e20, "100000000000000000000.00"},
            {"", 1234.5, "1234.5"},
        },
        TFormatSettings{});
}

// The comma and point of a pattern mark group and decimal places; the characters written come from
// the settings.
TEST(FormatFloat, UsesTheLocaleSeparators) {
    TFormatSettings german;
    german.DecimalSeparator = ',';
    german.ThousandSeparator = '.';
    expectAll(
        {
            {",0.00;-,0.00", 12345.678, "12.345,68"},
            {"0.00;-0.00", -12345.678, "-12345,68"},
            {" 0.00", 15.5, " 15,50"},
        },
        german);
}

TEST(FormatFloat, TakesExtendedPrecisionTotals) {
    long double total = 0;
    for (int i = 0; i < 10; ++i)
        total += 0.1L;
    // Ten additions of 0.1L are summed in long double, and the total shows as 1.00.
    EXPECT_EQ(FormatFloat("0.00;-0.00", total, TFormatSettings{}), "1.00");
    // Beyond the range of a double: the total is shown, not an overflow.
    EXPECT_EQ(FormatFloat("0", 1e400L, TFormatSettings{}), "1" + std::string(400, '0'));
    // A value too small for a double rounds to zero and, as with -0.004, shows without a minus.
    EXPECT_EQ(FormatFloat("0.00", -2.5e-400L, TFormatSettings{}), "0.00");
}
