// The general decimal text of a number: whole numbers as their digits alone, fractions with the
// locale's decimal separator, at most 15 significant digits, and the scientific form for very large
// and very small values; and the text of a key number, whole ones that a double holds exactly with
// all their digits.
#include "platform/rtl/FloatToStr.h"
#include "tests/support/DocumentNumberTexts.h"

#include <gtest/gtest.h>

#include <limits>

// Checks FloatToStr, which writes a double in the general form with at most 15 significant digits.
// Also checks FloatToStrWholeDigits, which writes whole numbers below 2 to the 53rd with all their
// digits and falls back to the general form otherwise. Both take a TFormatSettings whose
// DecimalSeparator replaces the point, in the fixed and scientific forms alike.
TEST(FloatToStr, WritesTheGeneralForm) {
    struct Case {
        double value;
        const char* text;
    };
    // Worked cases: 1/3 rounds to fifteen threes and 2/3 ends in 7. 0.1 + 0.2 is stored just above
    // 0.3 and rounds back to 0.3. 1e15 needs 16 digits, so it turns scientific, and
    // 1234567890123456 rounds to 1.23456789012346E15. 0.0001 stays fixed, but 0.00001 becomes
    // 1E-5, and -0.0 loses its sign.
    const Case cases[] = {
        {12345, "12345"},
        {0.5, "0.5"},
        {-0.5, "-0.5"},
        {0, "0"},
        {-0.0, "0"},
        {100, "100"},
        {1234.5, "1234.5"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {123456789012345, "123456789012345"},
        {999999999999999, "999999999999999"},
        {-123456789012345, "-123456789012345"},
        {20030308000001, "20030308000001"},
        {1e15, "1E15"},
        {1e20, "1E20"},
        {1.5e20, "1.5E20"},
        {-1e20, "-1E20"},
        {1234567890123456, "1.23456789012346E15"},
        {0.0001, "0.0001"},
        {0.00012, "0.00012"},
        {0.00001, "1E-5"},
        {1.5e-7, "1.5E-7"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToStr(c.value, TFormatSettings{}), c.text) << c.text;
}

TEST(FloatToStr, EveryDocumentNumberOfUpToFifteenDigitsGivesItsDigits) {
    double number = 0;
    for (int digits = 1; digits <= 15; ++digits) {
        // The number grows as 1, 12, 123 up to 123456789012345, with 0 as the digit after 9. Each
        // one must print as its integer digits, with no point and no exponent.
        number = number * 10 + digits % 10;
        const std::string text = FloatToStr(number, TFormatSettings{});
        EXPECT_EQ(text, std::to_string(static_cast<long long>(number)));
        EXPECT_EQ(text.find_first_of(".E"), std::string::npos) << text;
    }
}

TEST(FloatToStrWholeDigits, WholeNumbersBelowTwoToTheFiftyThirdGiveAllTheirDigitsOthersTheGeneralForm) {
    // Each kDocumentNumberTexts entry pairs a number with its expected text and a name for the
    // failure output.
    for (const auto& c : kDocumentNumberTexts)
        EXPECT_EQ(FloatToStrWholeDigits(c.number, TFormatSettings{}), c.text) << c.name;
}

TEST(FloatToStrWholeDigits, ValuesThatAreNoDocumentNumberAndTheLocaleSeparator) {
    TFormatSettings comma;
    comma.DecimalSeparator = ',';
    EXPECT_EQ(FloatToStrWholeDigits(0, comma), "0");
    EXPECT_EQ(FloatToStrWholeDigits(-0.0, comma), "0");
    EXPECT_EQ(FloatToStrWholeDigits(0.5, comma), "0,5");
    // 2 to the 53rd is not below the bound, so it takes the general form, rounded to 15 digits and
    // written with the comma.
    EXPECT_EQ(FloatToStrWholeDigits(9007199254740992, comma), "9,00719925474099E15");
    EXPECT_EQ(FloatToStrWholeDigits(std::numeric_limits<double>::quiet_NaN(), comma), "NAN");
    EXPECT_EQ(FloatToStrWholeDigits(-std::numeric_limits<double>::infinity(), comma), "-INF");
}

TEST(FloatToStr, UsesTheLocaleDecimalSeparator) {
    TFormatSettings comma;
    comma.DecimalSeparator = ',';
    comma.ThousandSeparator = '.';
    EXPECT_EQ(FloatToStr(1234.25, comma), "1234,25");
    EXPECT_EQ(FloatToStr(1.5e-7, comma), "1,5E-7");
    // The thousand separator is set but never applied: 12345 comes out ungrouped.
    EXPECT_EQ(FloatToStr(12345, comma), "12345");
}
