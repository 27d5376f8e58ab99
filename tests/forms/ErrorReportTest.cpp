// The default error report: an error box owned by the application window with the error's text,
// ended with a full stop when its last character sorts after one; the silent abort shows nothing;
// every layer's report and every event handler reach it.
#include "platform/rtl/ErrorReport.h"
#include "HostWindowFixture.h"
#include "platform/forms/TForm.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/MessageBoxAnswerer.h"

#include <QTimer>

namespace {

// name becomes the suffix of the test's name, message is what the error carries and shown is the
// exact text the box must display.
struct FullStopCase {
    const char* name;
    const char* message;
    const char* shown;
};

class FullStopTest : public HostWindowFixture, public ::testing::WithParamInterface<FullStopCase> {};

// Each case must show exactly one box, and it must carry the critical icon whatever the text.
TEST_P(FullStopTest, TextEndsAsTheRuleSays) {
    MessageBoxAnswerer answerer;
    ShowErrorReport(EDatabaseError(GetParam().message));
    ASSERT_EQ(answerer.seen().size(), 1);
    EXPECT_EQ(answerer.seen()[0].text, QString::fromUtf8(GetParam().shown));
    EXPECT_EQ(answerer.seen()[0].icon, QMessageBox::Critical);
}

// A full stop is added after a letter, a digit and a Chinese character. Nothing is added after
// '.', '!' or ')'. An empty message stays empty rather than becoming ".".
INSTANTIATE_TEST_SUITE_P(
    LastCharacter, FullStopTest,
    ::testing::Values(FullStopCase{"Letter", "abc", "abc."}, FullStopCase{"FullStop", "abc.", "abc."},
                      FullStopCase{"Digit", "1", "1."}, FullStopCase{"Chinese", "成功", "成功."},
                      FullStopCase{"Exclamation", "x!", "x!"}, FullStopCase{"Parenthesis", "x)", "x)"},
                      FullStopCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

class ErrorReportTest : public HostWindowFixture {
protected:
    // The title is reset so that the one CaptionIsTheApplicationTitle sets does not become the
    // caption of boxes in later tests.
    void TearDown() override {
        Application()->SetTitle("");
        HostWindowFixture::TearDown();
    }
    MessageBoxAnswerer answerer;
};

// Before any title is set the caption is "Error". Once SetTitle has run, the next box takes the
// title instead.
TEST_F(ErrorReportTest, CaptionIsTheApplicationTitle) {
    ShowErrorReport(EDBEngineError("no such table"));
    Application()->SetTitle("kvo");
    ShowErrorReport(EDBEngineError("no such table"));
    ASSERT_EQ(answerer.seen().size(), 2);
    EXPECT_EQ(answerer.seen()[0].caption, "Error");
    EXPECT_EQ(answerer.seen()[1].caption, "kvo");
}

TEST_F(ErrorReportTest, SilentAbortShowsNothing) {
    ShowErrorReport(EAbort());
    // EAbort is tried both shown directly and thrown from a handler through DispatchEvent.
    // processEvents gives any box a chance to appear before the check.
    Application()->DispatchEvent([](TComponent*) { throw EAbort(); }, nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(answerer.seen().isEmpty());
}

TEST_F(ErrorReportTest, LowerLayersReportThroughTheBox) {
    ShowErrorReport(EDatabaseError("Update failed"));
    ASSERT_EQ(answerer.seen().size(), 1);
    EXPECT_EQ(answerer.seen()[0].text, "Update failed.");
}

TEST_F(ErrorReportTest, HandlerErrorIsReportedAndGoesNoFurther) {
    bool after = false;
    Application()->DispatchEvent(
        [&](TComponent*) {
            // Had DispatchEvent let the exception out, it would fail the test here. The reported
            // text gains the full stop of the rule above.
            throw EConvertError("'x' is not a valid integer value");
            after = true;
        },
        nullptr);
    EXPECT_FALSE(after);
    ASSERT_EQ(answerer.seen().size(), 1);
    EXPECT_EQ(answerer.seen()[0].text, "'x' is not a valid integer value.");
}

TEST_F(ErrorReportTest, ShowHandlerErrorLeavesTheWindowOpen) {
    TForm form(nullptr);
    form.OnShow = [](TComponent*) { throw EDBEngineError("connection lost"); };
    bool visibleAfterError = false;
    // The timer runs inside the modal loop after OnShow has thrown, so it sees whether the window
    // stayed up. Closing it is what makes ShowModal return mrCancel.
    QTimer::singleShot(0, &form, [&] {
        visibleAfterError = form.isVisible();
        form.Close();
    });
    EXPECT_EQ(form.ShowModal(), mrCancel);
    ASSERT_EQ(answerer.seen().size(), 1);
    EXPECT_EQ(answerer.seen()[0].text, "connection lost.");
    EXPECT_TRUE(visibleAfterError);
}

} // namespace
