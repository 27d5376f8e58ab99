// The global variable list: one list for the library's life, names without regard to case, setting
// a present name overwrites it and a new name adds an entry.
#include "platform/report/TfrVariables.h"
#include "platform/rtl/FormatSettings.h"

#include <gtest/gtest.h>

// Checks TfrVariables, a list of named ReportValue entries. SetValue and operator[] both store
// under a name matched without regard to case. A known name keeps its first spelling and its slot
// while taking the new value, and a new name goes to the end. Reading with Value never adds an
// entry, and frVariables() returns the one shared list.
TEST(TfrVariables, SettingANameTwiceLeavesOneEntryWithTheLastValue) {
    TfrVariables variables;
    variables.SetValue("SL_TIAO", 125.0);
    variables["sl_tiao"] = 250.0;
    EXPECT_EQ(variables.Count(), 1);
    EXPECT_EQ(variables.Name(0), "SL_TIAO");
    EXPECT_EQ(variables.Value("Sl_Tiao").toNumber(), 250.0L);
}

TEST(TfrVariables, NewNamesAreAddedInOrder) {
    TfrVariables variables;
    variables.SetValue("SL_JIAN", 2.5);
    variables.SetValue("SL_TIAO", 125.0);
    variables.SetValue("JE", 1000.25);
    ASSERT_EQ(variables.Count(), 3);
    EXPECT_EQ(variables.IndexOf("je"), 2);
    EXPECT_EQ(variables.IndexOf("missing"), -1);
    // A missing name reads as a null value rather than failing.
    EXPECT_TRUE(variables.Value("missing").isNull());
    EXPECT_EQ(variables.Count(), 3); // asking for a value adds nothing
}

// The global list outlives this test, so TEST_GLOBAL remains for later tests. The counting loop
// checks that both spellings share one entry.
TEST(TfrVariables, TheGlobalListIsOneListThatKeepsItsValues) {
    frVariables().SetValue("TEST_GLOBAL", 1.0);
    frVariables().SetValue("test_global", 2.0);
    EXPECT_EQ(&frVariables(), &frVariables());
    EXPECT_EQ(frVariables().Value("TEST_GLOBAL").toNumber(), 2.0L);
    int entries = 0;
    for (int i = 0; i < frVariables().Count(); ++i)
        entries += frVariables().Name(i) == "TEST_GLOBAL";
    EXPECT_EQ(entries, 1);
}

TEST(TfrVariables, ValuesKeepTheirKind) {
    TfrVariables variables;
    variables.SetValue("N", 0.1);
    variables.SetValue("T", ReportValue(QStringLiteral("文字")));
    variables.SetValue("D", ReportValue::fromDateTime(37688));
    EXPECT_EQ(variables.Value("N").kind(), ReportValue::Kind::Number);
    // The value is kept at double precision: it reads back equal to 0.1 widened to long double,
    // not to the long double nearest 0.1.
    EXPECT_EQ(variables.Value("N").toNumber(), static_cast<long double>(0.1));
    EXPECT_EQ(variables.Value("T").toText(TFormatSettings()), QStringLiteral("文字"));
    EXPECT_EQ(variables.Value("D").kind(), ReportValue::Kind::DateTime);
}
