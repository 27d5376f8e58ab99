// Text to a signed 32-bit integer: blanks before the number, signs, the hexadecimal prefixes, the 32-bit
// limits, and the exact message of every text that is refused.
#include "platform/rtl/StrToInt.h"

#include "ConvertError.h"

#include <gtest/gtest.h>

TEST(StrToInt, ReadsDecimalAndHexadecimalTexts) {
    struct Case {
        const char* text;
        int32_t value;
    };
    const Case cases[] = {
        {"600", 600},
        {" 600", 600},
        {"   -20", -20},
        {"+7", 7},
        {"0", 0},
        {"-0", 0},
        {"007", 7},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"00000000002147483647", INT32_MAX},
        {"$FF", 255},
        {"$ff", 255},
        {"x10", 16},
        {"X1a", 26},
        {"0x7FFFFFFF", INT32_MAX},
        {"0X00000000000001", 1},
        {" $10", 16},
        // Hexadecimal texts are 32-bit patterns: the top bit set reads as a negative number.
        {"$80000000", INT32_MIN},
        {"$FFFFFFFF", -1},
        {"0xFFFFFFFE", -2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
}

TEST(StrToInt, RefusesWithTheTextInTheMessage) {
    const char* const texts[] = {
        "",           "   ",         "600 ", "6 00", "abc",        "12a",         "+",
        "-",          "--5",         "+-5",  "$",    "0x",         "x",           "-$10",
        "+0x10",      "$G",          "1.5",  "1e3",  "2147483648", "-2147483649", "99999999999999999999",
        "$100000000", "0x1FFFFFFFF", "\t5",  "５",
    };
    for (const char* text : texts)
        EXPECT_EQ(convertErrorOf([&] { StrToInt(text); }),
                  "'" + std::string(text) + "' is not a valid integer value")
            << text;
}
