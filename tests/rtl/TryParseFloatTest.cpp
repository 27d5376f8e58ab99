// Text to a floating-point number without an exception: blanks around it, signs, either decimal
// separator, and every text that is no finite number answered with false.
#include "platform/rtl/TryParseFloat.h"

#include <gtest/gtest.h>

namespace {
// Settings with a decimal comma and a point as the group separator.
TFormatSettings withDecimalComma() {
    TFormatSettings settings;
    settings.DecimalSeparator = ',';
    settings.ThousandSeparator = '.';
    return settings;
}
} // namespace

// Under comma settings the point is still read as decimal, an exponent is accepted, and value
// starts at -1 so that a result never written shows.
TEST(TryParseFloat, ReadsDecimalTexts) {
    struct Case {
        const char* text;
        TFormatSettings settings;
        double value;
    };
    const TFormatSettings point;
    const TFormatSettings comma = withDecimalComma();
    const Case cases[] = {
        {"12.25", point, 12.25}, {" 12.25  ", point, 12.25}, {"+3", point, 3},    {"-0.5", point, -0.5},
        {"1e3", point, 1000},    {"1,5", comma, 1.5},        {"1.5", comma, 1.5}, {" -2,75 ", comma, -2.75},
        {"0", point, 0},         {"-0", point, 0},
    };
    for (const auto& c : cases) {
        double value = -1;
        EXPECT_TRUE(TryParseFloat(c.text, value, c.settings)) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

// Blanks around the number are allowed but a tab is not. Group separators are never read, so
// "1.234,5" fails even under comma settings, as do nan, infinities and values beyond the double
// range such as 1e400.
TEST(TryParseFloat, AnswersFalseForWhatIsNoFiniteNumber) {
    struct Case {
        const char* text;
        TFormatSettings settings;
    };
    const TFormatSettings point;
    const TFormatSettings comma = withDecimalComma();
    const Case cases[] = {
        {"", point},    {"   ", point},  {"abc", point},   {"12a", point},     {"1 5", point},
        {"\t3", point}, {"++3", point},  {"1,5", point},   {"1.234,5", comma}, {"nan", point},
        {"inf", point}, {"-inf", point}, {"1e400", point}, {"-1e400", point},
    };
    for (const auto& c : cases) {
        double value = 0;
        EXPECT_FALSE(TryParseFloat(c.text, value, c.settings)) << c.text;
    }
}
