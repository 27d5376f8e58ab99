// The audit-date dialog as designed: caption, frame without title-bar boxes, colour and font, the
// controls at their places with their captions, centred on the primary screen, OK focused on
// opening, the tab order, the accelerators, and Escape and Enter on the picker pressing no button.
#include "data/mocuna_dm.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/TApplication.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TColor.h"
#include "platform/forms/TDateTimePicker.h"
#include "platform/forms/TLabel.h"
#include "platform/rtl/FormatDateTime.h"
#include "workspace/mocuna_Date.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class AuditDialogLayout : public ::testing::Test {
protected:
    void SetUp() override {
        HostContext.assign(12, std::string());
        HostContext[4] = "abc"; // not read before the dialog is shown
        m_dialog = std::make_unique<Tfm_date>(Application());
    }

    // Shows the dialog with a working date that converts, activated as a modal run activates it (an X
    // server without a window manager activates no window by itself), and waits until it is active.
    void show() {
        HostContext[4] = FormatDateTime(FormatSettings().ShortDateFormat, 45356);
        m_dialog->show();
        m_dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_dialog.get()));
    }

    std::unique_ptr<Tfm_date> m_dialog;
};

TEST_F(AuditDialogLayout, WindowAsDesigned) {
    Tfm_date& dialog = *m_dialog;
    EXPECT_EQ(dialog.Name(), "fm_date");
    EXPECT_EQ(dialog.Owner(), Application());
    EXPECT_EQ(dialog.Caption(), "请选择审核日期");
    EXPECT_EQ(dialog.BorderIcons(), 0u);
    EXPECT_EQ(dialog.BorderStyle(), bsSizeable);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_EQ(dialog.Color(), ColorToRGB(clWindow));
    EXPECT_EQ(dialog.font().family(), MakeFont("宋体", 12).family());
    EXPECT_EQ(dialog.font().pixelSize(), 12);
    EXPECT_EQ(dialog.Position(), poMainFormCenter);
    EXPECT_EQ(dialog.Width(), 283);
    EXPECT_EQ(dialog.Height(), 160);
    EXPECT_EQ(dialog.Dtp_shrq->DateTime(), 37689.6328004051);
    EXPECT_EQ(dialog.Dtp_shrq->Kind(), dtkDate);
    EXPECT_EQ(dialog.Dtp_shrq->DateMode(), dmComboBox);
    EXPECT_EQ(dialog.Label1->Caption(), "审核日期：");
    EXPECT_EQ(dialog.Button1->Caption(), "确定(&O)");
    EXPECT_EQ(dialog.Button2->Caption(), "取消(&C)");
    EXPECT_FALSE(dialog.Button1->isDefault() || dialog.Button2->isDefault());
}

TEST_F(AuditDialogLayout, ControlsAtTheirPlaces) {
    struct Place {
        QWidget* control;
        const char* name;
        QRect bounds;
    };
    const Place places[] = {{m_dialog->Label1, "Label1", {41, 31, 60, 12}},
                            {m_dialog->Button1, "Button1", {33, 75, 75, 25}},
                            {m_dialog->Button2, "Button2", {167, 75, 75, 25}},
                            {m_dialog->Dtp_shrq, "Dtp_shrq", {113, 27, 121, 20}}};
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        EXPECT_EQ(place.control->objectName(), place.name);
        EXPECT_EQ(place.control->parentWidget(), m_dialog.get());
        EXPECT_EQ(place.control->geometry(), place.bounds);
        EXPECT_EQ(dynamic_cast<TComponent*>(place.control)->Owner(), m_dialog.get());
    }
}

TEST_F(AuditDialogLayout, OpensCentredOnThePrimaryScreenWithOkFocused) {
    show();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(m_dialog->frameGeometry().topLeft(),
              screen.topLeft() +
                  TForm::MainFormCenterPosition(screen.size(), m_dialog->frameGeometry().size()));
    EXPECT_EQ(QApplication::focusWidget(), m_dialog->Button1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), m_dialog->Button2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->window(), m_dialog.get());
    EXPECT_TRUE(m_dialog->Dtp_shrq->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == m_dialog->Dtp_shrq);
}

TEST_F(AuditDialogLayout, EscapeAndEnterOnThePickerPressNoButton) {
    int clicks = 0;
    m_dialog->Button1->OnClick = [&](TComponent*) { ++clicks; };
    m_dialog->Button2->OnClick = [&](TComponent*) { ++clicks; };
    show();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    m_dialog->Dtp_shrq->setFocus();
    QTest::keyClick(m_dialog->Dtp_shrq, Qt::Key_Return);
    QTest::keyClick(m_dialog->Dtp_shrq, Qt::Key_Escape);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(m_dialog->isVisible());
}

TEST_F(AuditDialogLayout, AltCPressesCancel) {
    show();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    // An accelerator shows the button pressed for a moment before it clicks.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !m_dialog->isVisible(); }));
}

} // namespace
