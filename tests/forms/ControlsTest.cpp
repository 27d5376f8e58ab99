// Controls: a speed button counts a double click as two clicks, ignores clicks while disabled and
// takes no focus; a push button answers Enter and its accelerator and the first in tab order has
// the focus when its window opens.
#include "HostWindowFixture.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TForm.h"
#include "platform/forms/TLabel.h"
#include "platform/forms/TPanel.h"
#include "platform/forms/TSpeedButton.h"

#include <QTest>
#include <QTimer>

namespace {

struct DoubleClickCase {
    const char* name;
    bool enabledAtStart;
    bool firstClickDisables;
    int clicks;
};

class SpeedButtonClickTest : public ::testing::TestWithParam<DoubleClickCase> {
protected:
    void SetUp() override {
        form.SetClientWidth(400);
        form.SetClientHeight(29);
        button = new TSpeedButton(&form, &form);
        button->SetBounds(0, 1, 57, 28);
        button->SetCaption("编辑");
        form.show();
        QApplication::processEvents();
    }

    TForm form{nullptr};
    TSpeedButton* button = nullptr;
};

TEST_P(SpeedButtonClickTest, DoubleClickCountsEachPress) {
    int clicks = 0;
    button->SetEnabled(GetParam().enabledAtStart);
    button->OnClick = [&](TComponent* sender) {
        ++clicks;
        if (GetParam().firstClickDisables)
            static_cast<TSpeedButton*>(sender)->SetEnabled(false);
    };
    // Through the window, as the window system delivers it: press, release, press (a double
    // click), release.
    QTest::mouseDClick(form.windowHandle(), Qt::LeftButton, {}, button->geometry().center());
    EXPECT_EQ(clicks, GetParam().clicks);
}

INSTANTIATE_TEST_SUITE_P(Buttons, SpeedButtonClickTest,
                         ::testing::Values(DoubleClickCase{"StaysEnabled", true, false, 2},
                                           DoubleClickCase{"FirstClickDisables", true, true, 1},
                                           DoubleClickCase{"Disabled", false, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpeedButtonClickTest, SingleClickRunsOnceAndTakesNoFocus) {
    auto* edit = new TButton(&form, &form);
    edit->setFocus();
    int clicks = 0;
    button->OnClick = [&](TComponent*) { ++clicks; };
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(button->hasFocus());
}

TEST(SpeedButtonTest, GlyphStripHoldsTwoImages) {
    TSpeedButton button(nullptr);
    button.SetGlyph(QPixmap(":/glyphs/edit.png"));
    EXPECT_EQ(button.Glyph().size(), QSize(32, 16));
    EXPECT_EQ(button.NumGlyphs(), 2);
}

TEST(GlyphTest, EveryCommandHasAnEnabledAndADisabledImage) {
    for (const char* name : {"edit", "save", "cancel", "audit", "withdraw", "print", "exit"}) {
        const QImage strip(QString(":/glyphs/%1.png").arg(name));
        ASSERT_EQ(strip.size(), QSize(32, 16)) << name;
        EXPECT_NE(strip.copy(0, 0, 16, 16), strip.copy(16, 0, 16, 16)) << name;
    }
}

class DialogButtonsTest : public HostWindowFixture {
protected:
    void SetUp() override {
        HostWindowFixture::SetUp();
        form.SetCaption("请选择审核日期");
        label = new TLabel(&form, &form);
        label->SetCaption("审核日期：");
        ok = new TButton(&form, &form);
        ok->SetCaption("确定(&O)");
        ok->SetBounds(33, 75, 75, 25);
        ok->SetTabOrder(0);
        ok->OnClick = [this](TComponent*) { pressed.push_back("ok"); };
        cancel = new TButton(&form, &form);
        cancel->SetCaption("取消(&C)");
        cancel->SetBounds(167, 75, 75, 25);
        cancel->SetTabOrder(1);
        cancel->OnClick = [this](TComponent*) { pressed.push_back("cancel"); };
    }

    // Shows the dialog modally, types the keys into it once it runs, and closes it.
    void typeWhileShown(const std::function<void()>& keys) {
        QTimer::singleShot(0, &form, [&] {
            // Activation comes through the window system's queue, as it does for a user.
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == form.windowHandle(); }));
            focusAtStart = QApplication::focusWidget();
            keys();
            form.Close();
        });
        form.ShowModal();
    }

    TForm form{nullptr};
    TLabel* label = nullptr;
    TButton* ok = nullptr;
    TButton* cancel = nullptr;
    std::vector<std::string> pressed;
    QWidget* focusAtStart = nullptr;
};

TEST_F(DialogButtonsTest, FirstInTabOrderHasTheFocusAndEnterPressesIt) {
    typeWhileShown([] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); });
    EXPECT_EQ(focusAtStart, ok);
    EXPECT_EQ(pressed, (std::vector<std::string>{"ok"}));
}

TEST_F(DialogButtonsTest, TabMovesToTheNextButtonAndEscapePressesNone) {
    typeWhileShown([] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    });
    EXPECT_EQ(pressed, (std::vector<std::string>{"cancel"}));
}

TEST_F(DialogButtonsTest, AcceleratorPressesItsButton) {
    typeWhileShown([this] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
        // An accelerator shows the button pressed for a moment before it clicks.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !pressed.empty(); }));
    });
    EXPECT_EQ(pressed, (std::vector<std::string>{"cancel"}));
}

} // namespace
