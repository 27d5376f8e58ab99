// The text layout at the showdll boundary: a built list holds each text's reference count, length,
// bytes and zero byte where the library reads them, empty texts go over as null, and reading a text
// takes its length, not its zero byte.
#include "entry/HostTextList.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

int32_t wordAt(const char* address) {
    int32_t word;
    std::memcpy(&word, address, sizeof word);
    return word;
}

TEST(HostTextList, CountedAndConstantTextsCarryTheirWords) {
    HostTextList list;
    list.Add("4301");
    list.AddConstant("刘会计");
    ASSERT_EQ(list.Count(), 2u);
    EXPECT_EQ(list.LastIndex(), 1);

    const char* counted = list.Texts()[0];
    EXPECT_EQ(wordAt(counted - 8), 1);
    EXPECT_EQ(wordAt(counted - 4), 4);
    EXPECT_STREQ(counted, "4301");

    const char* constant = list.Texts()[1];
    EXPECT_EQ(wordAt(constant - 8), -1);
    EXPECT_EQ(wordAt(constant - 4), 9); // three Chinese characters, three bytes each in UTF-8
    EXPECT_EQ(constant[9], '\0');
    EXPECT_EQ(list.At(1).RefCount(), HostText::ConstantRefCount);
}

TEST(HostTextList, EmptyTextsGoOverAsNull) {
    HostTextList list{"", "x"};
    list.AddNull();
    EXPECT_EQ(list.Texts()[0], nullptr);
    EXPECT_EQ(list.Texts()[2], nullptr);
    EXPECT_TRUE(list.At(0).IsNull());
    EXPECT_EQ(list.At(0).Length(), 0);
    EXPECT_EQ(list.At(0).ToString(), "");
    EXPECT_EQ(list.At(0).UpToZero(), "");
}

TEST(HostTextList, AnEmptyListHasLastIndexMinusOne) {
    EXPECT_EQ(HostTextList().LastIndex(), -1);
}

TEST(HostText, ACopyTakesTheLengthWordAndTheConversionStopsAtTheZeroByte) {
    // A text whose bytes hold a zero before its length ends: the copy keeps all of it.
    HostTextList list{std::string_view("60\0"
                                       "0",
                                       4)};
    const HostText text = list.At(0);
    EXPECT_EQ(text.ToString(), std::string("60\0"
                                           "0",
                                           4));
    EXPECT_EQ(text.UpToZero(), "60");
}

} // namespace
