// Modal runs: a modal window or a message box disables exactly the other visible, enabled top-level
// windows, enables exactly those again and re-activates the window that was active; the widget that
// had the focus loses it only as to another window and gets it back, with its text cursor; message
// boxes are owned by the application window and show their caption, icon and text.
#include "HostWindowFixture.h"
#include "platform/forms/TForm.h"
#include "platform/forms/TModalRun.h"
#include "tests/support/Eventually.h"
#include "tests/support/MessageBoxAnswerer.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace {

// Adds a second window, which is active, and a window disabled before any run, both shown, plus a
// widget that is never shown. A run must touch only the visible, enabled windows.
class ModalRunTest : public HostWindowFixture {
protected:
    void SetUp() override {
        HostWindowFixture::SetUp();
        other.setWindowTitle("other");
        other.show();
        disabledBefore.show();
        disabledBefore.setEnabled(false);
        other.activateWindow();
        // A window system activates it when it gets round to it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    }

    // Whether host, other and the window disabled before are enabled, in that order.
    std::vector<bool> enabledStates() const {
        // A fixed order, so one vector comparison checks all three windows.
        return {host.isEnabled(), other.isEnabled(), disabledBefore.isEnabled()};
    }

    QWidget other;
    QWidget disabledBefore;
    QWidget hidden;
};

TEST_F(ModalRunTest, ModalWindowDisablesTheOthersAndGivesBackExactlyThose) {
    TForm form(nullptr);
    std::vector<bool> during;
    bool formEnabled = false;
    // The timer fires inside the run, so during holds the states while the form is modal.
    QTimer::singleShot(0, &form, [&] {
        during = enabledStates();
        formEnabled = form.isEnabled();
        form.SetModalResult(mrOk);
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    // Pending events, re-activation among them, are handled before the active window is checked.
    QApplication::processEvents();

    EXPECT_EQ(during, (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(formEnabled);
    // After the run only host and other are enabled again. The window disabled before stays
    // disabled, and the hidden widget was never disabled.
    EXPECT_EQ(enabledStates(), (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(hidden.isEnabled());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(QApplication::activeWindow(), &other);
}

TEST_F(ModalRunTest, ModalWindowIsOwnedByTheApplicationWindow) {
    TForm form(nullptr);
    const QWindow* owner = nullptr;
    QTimer::singleShot(0, &form, [&] {
        owner = form.windowHandle()->transientParent();
        form.Close();
    });
    form.ShowModal();
    EXPECT_EQ(owner, host.windowHandle());
}

TEST_F(ModalRunTest, MessageBoxShowsCaptionIconAndTextOverTheDisabledWindows) {
    MessageBoxAnswerer answerer;
    std::vector<bool> during;
    const QWindow* owner = nullptr;
    // The timer has no context object and fires inside the box's own loop, where the active modal
    // widget is the box itself.
    QTimer::singleShot(0, [&] {
        during = enabledStates();
        owner = QApplication::activeModalWidget()->windowHandle()->transientParent();
    });
    EXPECT_EQ(Application()->MessageBox("单据已保存", "系统提示", MB_ICONINFORMATION), IDOK);
    QApplication::processEvents();

    ASSERT_EQ(answerer.seen().size(), 1);
    EXPECT_EQ(answerer.seen()[0].caption, "系统提示");
    EXPECT_EQ(answerer.seen()[0].icon, QMessageBox::Information);
    EXPECT_EQ(answerer.seen()[0].text, "单据已保存");
    EXPECT_EQ(owner, host.windowHandle());
    EXPECT_EQ(during, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(enabledStates(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(QApplication::activeWindow(), &other);
}

TEST_F(ModalRunTest, EmptyTextShowsTheCaptionAlone) {
    MessageBoxAnswerer answerer;
    Application()->MessageBox("", "系统提示", MB_OK | MB_ICONINFORMATION);
    ASSERT_EQ(answerer.seen().size(), 1);
    EXPECT_EQ(answerer.seen()[0].caption, "系统提示");
    EXPECT_EQ(answerer.seen()[0].text, "");
}

TEST_F(ModalRunTest, ButtonThatClosedTheBoxIsReturned) {
    MessageBoxAnswerer answerer;
    // Answers are used in order: the first box gets Cancel and returns IDCANCEL, the second gets
    // Ok.
    answerer.willPress(QMessageBox::Cancel);
    answerer.willPress(QMessageBox::Ok);
    EXPECT_EQ(Application()->MessageBox("Delete record?", "Confirm", MB_OKCANCEL | MB_ICONQUESTION),
              IDCANCEL);
    EXPECT_EQ(Application()->MessageBox("Delete record?", "Confirm", MB_OKCANCEL | MB_ICONQUESTION), IDOK);
    ASSERT_EQ(answerer.seen().size(), 2);
    EXPECT_EQ(answerer.seen()[0].icon, QMessageBox::Question);
}

TEST_F(ModalRunTest, BoxInsideAModalWindowGivesBackOnlyTheModalWindow) {
    MessageBoxAnswerer answerer;
    TForm form(nullptr);
    std::vector<bool> afterBox;
    bool formEnabledAfterBox = false;
    // After the inner box ends, the form is enabled again but host and other stay disabled until
    // the form's own run ends.
    QTimer::singleShot(0, &form, [&] {
        Application()->MessageBox("审核日期不能小于制单日期！", "系统提示", MB_ICONINFORMATION);
        afterBox = enabledStates();
        formEnabledAfterBox = form.isEnabled();
        form.Close();
    });
    EXPECT_EQ(form.ShowModal(), mrCancel);
    QApplication::processEvents();

    ASSERT_EQ(answerer.seen().size(), 1);
    EXPECT_EQ(afterBox, (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(formEnabledAfterBox);
    EXPECT_EQ(enabledStates(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(QApplication::activeWindow(), &other);
}

TEST_F(ModalRunTest, BoxOpenedWhileAnsweringABoxIsAnsweredToo) {
    MessageBoxAnswerer answerer;
    // Pressing the outer box opens a second box from inside its answer. If the answerer missed
    // that box, the test would block in it.
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QObject::connect(box, &QMessageBox::buttonClicked,
                         [] { Application()->MessageBox("inner", "second", MB_OK); });
    });
    Application()->MessageBox("outer", "first", MB_OK);
    ASSERT_EQ(answerer.seen().size(), 2);
    EXPECT_EQ(answerer.seen()[0].text, "outer");
    EXPECT_EQ(answerer.seen()[1].text, "inner");
    EXPECT_TRUE(host.isEnabled());
}

// Records the reasons of the focus-outs a widget receives.
class FocusOutReasons : public QObject {
public:
    explicit FocusOutReasons(QWidget* widget) { widget->installEventFilter(this); }
    std::vector<Qt::FocusReason> reasons;

protected:
    // Returning false lets the edit still handle every event it gets.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusOut)
            reasons.push_back(static_cast<QFocusEvent*>(event)->reason());
        return false;
    }
};

TEST_F(ModalRunTest, FocusedWidgetLosesTheFocusOnlyToTheRunAndGetsItBack) {
    struct Case {
        const char* run;
        std::function<void()> runModally;
    };
    const Case cases[] = {
        {"message box", [] { Application()->MessageBox("单据已保存", "系统提示", MB_ICONINFORMATION); }},
        {"modal window",
         [] {
             TForm form(nullptr);
             QTimer::singleShot(0, &form, [&form] { form.Close(); });
             form.ShowModal();
         }},
    };
    QLineEdit edit("12.5", &other);
    edit.show();
    MessageBoxAnswerer answerer;
    // Each case gets a new recorder, so its reasons cover only that run.
    for (const Case& c : cases) {
        edit.setFocus();
        // The cursor sits after "12." and must be in the same place after the run.
        edit.setCursorPosition(3);
        ASSERT_EQ(QApplication::focusWidget(), &edit);
        FocusOutReasons focusOuts(&edit);
        c.runModally();
        EXPECT_EVENTUALLY_EQ(QApplication::focusWidget(), &edit);
        // Exactly one focus-out, for the window losing activation, shows the run never moved the
        // focus within other.
        EXPECT_EQ(focusOuts.reasons, std::vector<Qt::FocusReason>{Qt::ActiveWindowFocusReason}) << c.run;
        EXPECT_EQ(edit.cursorPosition(), 3) << c.run;
        EXPECT_EQ(QApplication::activeWindow(), &other) << c.run;
    }
}

// TModalRun disables the windows while in scope and restores them when it leaves. The focused
// editor is deleted in between, so focus must fall to box, the nearest parent that accepts focus.
TEST_F(ModalRunTest, FocusGoesToTheNearestFocusableParentOfAWidgetFreedDuringTheRun) {
    QWidget box(&other);
    box.setFocusPolicy(Qt::StrongFocus);
    auto* editor = new QLineEdit(&box);
    box.show();
    editor->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), editor);
    {
        TModalRun run;
        delete editor;
    }
    EXPECT_EVENTUALLY_EQ(QApplication::focusWidget(), &box);
}

TEST_F(ModalRunTest, WindowFreedDuringTheRunIsLeftAlone) {
    auto* doomed = new QWidget;
    doomed->show();
    {
        TModalRun run;
        EXPECT_FALSE(doomed->isEnabled());
        // A window deleted during the run must not be touched when the run ends, and the host must
        // still be enabled again.
        delete doomed;
    }
    EXPECT_TRUE(host.isEnabled());
}

} // namespace
