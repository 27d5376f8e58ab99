// Database values: conversions between kinds, the texts of numbers and date-times, the storage form
// of date-times, and comparison by value.
#include "platform/db/Variant.h"
#include "platform/db/DbText.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/LocalizedNumber.h"

#include <gtest/gtest.h>

#include <charconv>

namespace {

// The results of TryEncodeDate and TryEncodeTime are not checked, so callers must pass a valid
// date and time; the value is the date part plus the time fraction.
TDateTime dateTime(int y, int m, int d, int hh = 0, int nn = 0, int ss = 0, int ms = 0) {
    TDateTime date = 0, time = 0;
    TryEncodeDate(y, m, d, date);
    TryEncodeTime(hh, nn, ss, ms, time);
    return date + time;
}

// A default-constructed Variant is null, and every reader gives its empty value rather than
// throwing.
TEST(Variant, NullReadsAsEmptyAndZero) {
    const Variant null;
    EXPECT_TRUE(null.IsNull());
    EXPECT_EQ(null.AsString(), "");
    EXPECT_EQ(null.AsFloat(), 0.0);
    EXPECT_EQ(null.AsInteger(), 0);
    EXPECT_EQ(null.AsDateTime(), 0.0);
}

// The expected text goes through Localized, so the float-to-text conversion is expected to follow
// the running locale's number format and not a fixed decimal point.
TEST(Variant, ConversionsBetweenKinds) {
    EXPECT_EQ(Variant(1.5).AsString(), Localized("1.5"));
    EXPECT_EQ(Variant(int64_t{42}).AsFloat(), 42.0);
    EXPECT_EQ(Variant("12.25").AsFloat(), 12.25);
    EXPECT_EQ(Variant("-7").AsInteger(), -7);
    EXPECT_EQ(Variant(2.5).AsInteger(), 2); // half-way goes to the even neighbour
    EXPECT_EQ(Variant("2024-03-02 10:30:00").AsDateTime(), dateTime(2024, 3, 2, 10, 30));
    // ConvertTo(ftString) writes 1.0 as "1" with no fraction, and a null stays null through
    // ConvertTo instead of becoming zero.
    EXPECT_EQ(Variant(1.0).ConvertTo(ftString), Variant("1"));
    EXPECT_EQ(Variant("3").ConvertTo(ftFloat), Variant(3.0));
    EXPECT_TRUE(Variant().ConvertTo(ftFloat).IsNull());
}

// Text conversion is strict: "1.5" is refused as an integer even though Variant(2.5).AsInteger()
// rounds, and 31 February is refused rather than rolled over.
TEST(Variant, BadTextRaisesConvertError) {
    EXPECT_THROW(Variant("abc").AsFloat(), EConvertError);
    EXPECT_THROW(Variant("1.5").AsInteger(), EConvertError);
    EXPECT_THROW(Variant("31/02/2024").AsDateTime(), EConvertError);
}

// SameValue compares numbers by value across the integer and float kinds, but a number never
// matches its text, and null matches only null, not empty text.
TEST(Variant, NumbersCompareByValue) {
    EXPECT_TRUE(Variant(int64_t{5}).SameValue(Variant(5.0)));
    EXPECT_FALSE(Variant(int64_t{5}).SameValue(Variant("5")));
    EXPECT_TRUE(Variant().SameValue(Variant()));
    EXPECT_FALSE(Variant().SameValue(Variant("")));
}

// Milliseconds are written only when they are not zero. The parser keeps milliseconds only, since
// .123456 must land within 1e-9 day of 123 ms. It accepts a trailing zone without its value being
// checked, and refuses impossible dates and trailing text.
TEST(DbText, StorageFormOfDateTimes) {
    EXPECT_EQ(IsoDateTimeText(dateTime(2024, 3, 2, 10, 30)), "2024-03-02 10:30:00");
    EXPECT_EQ(IsoDateTimeText(dateTime(1999, 12, 31, 23, 59, 58, 120)), "1999-12-31 23:59:58.120");
    TDateTime value = 0;
    ASSERT_TRUE(TryParseIsoDateTime("2024-03-02", value));
    EXPECT_EQ(value, dateTime(2024, 3, 2));
    ASSERT_TRUE(TryParseIsoDateTime("2024-03-02 10:30:00.123456", value));
    EXPECT_NEAR(value, dateTime(2024, 3, 2, 10, 30, 0, 123), 1e-9);
    ASSERT_TRUE(TryParseIsoDateTime("2024-03-02 10:30:00+08", value));
    EXPECT_FALSE(TryParseIsoDateTime("2024-02-30", value));
    EXPECT_FALSE(TryParseIsoDateTime("2024-03-02 x", value));
}

// ExactFloatText writes the shortest text that reads back as the same double, so 12 has no ".0"
// and 1/3 survives a round trip through from_chars.
TEST(DbText, ExactFloatTextReadsBackTheSameDouble) {
    EXPECT_EQ(ExactFloatText(0.1), "0.1");
    EXPECT_EQ(ExactFloatText(12), "12");
    const std::string third = ExactFloatText(1.0 / 3);
    double read = 0;
    std::from_chars(third.data(), third.data() + third.size(), read);
    EXPECT_EQ(read, 1.0 / 3);
}

} // namespace
