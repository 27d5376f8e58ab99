// Running a step under the default error report: a platform error ends the step and is reported
// once, the silent abort ends it unreported, any other exception passes on untouched, and with no
// report installed the error still reaches stderr.
#include "platform/rtl/ErrorReport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Each test gets a report that only collects messages; SetErrorReport hands back the report it
// replaces, which the destructor puts back.
class ReportErrorsTest : public ::testing::Test {
protected:
    // reported is declared before m_previous, so the vector exists before the report that pushes
    // into it is installed.
    ReportErrorsTest()
        : m_previous(SetErrorReport([this](const Exception& error) { reported.push_back(error.Message); })) {}
    ~ReportErrorsTest() override { SetErrorReport(std::move(m_previous)); }

    std::vector<std::string> reported;

private:
    TErrorReport m_previous;
};

TEST_F(ReportErrorsTest, StepThatCompletesReportsNothing) {
    int runs = 0;
    EXPECT_TRUE(ReportErrors([&] { ++runs; }));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(reported.empty());
}

TEST_F(ReportErrorsTest, PlatformErrorEndsTheStepAndIsReportedOnce) {
    struct Case {
        const char* name;
        std::function<void()> raise;
        std::vector<std::string> reported;
    };
    const Case cases[] = {
        {"engine error", [] { throw EDBEngineError("no such table"); }, {"no such table"}},
        {"conversion",
         [] { throw EConvertError("'x' is not a valid integer value"); },
         {"'x' is not a valid integer value"}},
        {"plain",
         [] { throw Exception("showdll needs the host's database session"); },
         {"showdll needs the host's database session"}},
        {"silent abort", [] { throw EAbort(); }, {}},
    };
    for (const Case& c : cases) {
        reported.clear();
        bool after = false;
        // ReportErrors answers false when the step ends by an error; after staying false shows the
        // throw ended the step, and an EAbort leaves reported empty.
        EXPECT_FALSE(ReportErrors([&] {
            c.raise();
            after = true;
        })) << c.name;
        EXPECT_FALSE(after) << c.name;
        EXPECT_EQ(reported, c.reported) << c.name;
    }
}

// An exception not derived from the platform's Exception leaves ReportErrors and reaches the
// caller.
TEST_F(ReportErrorsTest, OtherExceptionsPassOnUnreported) {
    EXPECT_THROW(ReportErrors([] { throw std::runtime_error("not ours"); }), std::runtime_error);
    EXPECT_TRUE(reported.empty());
}

// A plain test outside the fixture: with no report installed, the message is written to stderr
// followed by a newline.
TEST(ReportErrorsWithoutReport, ErrorGoesToStderr) {
    TErrorReport previous = SetErrorReport(nullptr);
    ::testing::internal::CaptureStderr();
    const bool completed = ReportErrors([] { throw EDatabaseError("Update failed"); });
    // The capture ends right after the step, so only what ReportErrors wrote is compared, and the
    // report is restored before the checks.
    const std::string written = ::testing::internal::GetCapturedStderr();
    SetErrorReport(std::move(previous));
    EXPECT_FALSE(completed);
    EXPECT_EQ(written, "Update failed\n");
}

} // namespace
