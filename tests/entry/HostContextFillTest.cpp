// How a call fills HostContext, run in this process (the library keeps its list to itself): twelve own
// copies of texts 0 to 11 in place before the window shows, null texts as empty entries, texts from 12 on
// left out, a second call replacing every entry, and calls that fail or are refused leaving the list as
// the previous call left it.
#include "AuditWindowDriver.h"
#include "EntryTest.h"

#include "data/mocuna_dm.h"
#include "platform/rtl/Exceptions.h"
#include "workspace/mocuna_main.h"

namespace {

class HostContextFill : public EntryTest {
protected:
    // A call of the showdll linked into this test; returns the list as the window saw it.
    std::vector<std::string> callInProcess(const HostTextList& texts) {
        std::vector<std::string> seen;
        AuditWindowDriver driver([&seen](QWidget&) { seen = HostContext; });
        EXPECT_EQ(Call(texts, &showdll), "");
        EXPECT_TRUE(driver.Shown());
        return seen;
    }
};

const std::vector<std::string> firstCall{"4301", "", "0201", "刘会计", "2026-03-01", "",
                                         "",     "", "600",  "1000",   "40",         "20"};

TEST_P(HostContextFill, HoldsCopiesOfTextsZeroToEleven) {
    HostTextList texts;
    texts.AddConstant("4301");
    texts.AddNull();
    for (std::size_t i = 2; i < firstCall.size(); ++i)
        texts.Add(firstCall[i]);
    texts.Add("thirteenth");
    EXPECT_EQ(callInProcess(texts), firstCall);
    EXPECT_EQ(HostContext, firstCall);
}

TEST_P(HostContextFill, ASecondCallReplacesEveryEntry) {
    callInProcess(ContextTexts());
    const HostTextList second{"4302", "a", "0202", "陈晓红", "2026-04-02", "R",
                              "b",    "c", "500",  "700",    "10",         "30"};
    const std::vector<std::string> expected{"4302", "a", "0202", "陈晓红", "2026-04-02", "R",
                                            "b",    "c", "500",  "700",    "10",         "30"};
    EXPECT_EQ(callInProcess(second), expected);
    EXPECT_EQ(HostContext, expected);
}

TEST_P(HostContextFill, FailedAndRefusedCallsLeaveThePreviousTexts) {
    callInProcess(ContextTexts());
    const std::vector<std::string> previous = HostContext;
    HostTextList badGeometry{"4302", "", "0202", "陈晓红", "2026-04-02", "R",
                             "",     "", "600 ", "700",    "10",         "30"};
    EXPECT_EQ(Call(badGeometry, &showdll), "'600 ' is not a valid integer value");
    EXPECT_EQ(HostContext, previous);
    EXPECT_EQ(dm, nullptr);
    EXPECT_EQ(fm_main, nullptr);

    const HostTextList tooShort{"4302", "", "0202"};
    EXPECT_EQ(Call(tooShort, &showdll), "showdll needs 12 context texts; the host passed 3");
    EXPECT_EQ(HostContext, previous);
}

MOCUNA_DATABASE_TEST_SUITE(HostContextFill);

} // namespace
