// The flat painter: a panel keeps its colour with a raised edge in tints of it, buttons are drawn
// transparent with a highlight box while hovered or held down and with their second image while
// disabled; freeing the painter sends message 48306 to the application window when there is one.
// The painted button panel is also written to forms-panel.png beside the test binary for review.
#include "HostWindowFixture.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/TColor.h"
#include "platform/forms/TForm.h"
#include "platform/forms/TPanel.h"
#include "platform/forms/TSpeedButton.h"
#include "platform/forms/TXPMenu.h"

#include <QCoreApplication>
#include <QImage>
#include <QTimer>

namespace {

// Counts the window messages that reach any object of the application.
class MessageCounter : public QObject {
public:
    MessageCounter() { qApp->installEventFilter(this); }
    ~MessageCounter() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == TMessageEvent::Type())
            ++count;
        return false;
    }
};

TEST_F(HostWindowFixture, FreedPainterTellsTheApplicationWindow) {
    auto* form = new TForm(nullptr);
    new TXPMenu(form);
    delete form;
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].msg, 48306u);
    EXPECT_EQ(host.messages[0].wParam, 0);
    EXPECT_EQ(host.messages[0].lParam, 0);
}

TEST(XPMenuTest, FreedPainterWithoutApplicationWindowSendsNothing) {
    ASSERT_EQ(Application()->Handle(), nullptr);
    MessageCounter counter;
    auto* form = new TForm(nullptr);
    new TXPMenu(form);
    delete form;
    EXPECT_EQ(counter.count, 0);
}

// The command panel of the main window: seven buttons, the second and third disabled.
class ButtonPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        form.SetBorderStyle(bsNone);
        form.SetClientWidth(420);
        form.SetClientHeight(29);
        panel = new TPanel(&form, &form);
        panel->SetHeight(29);
        panel->SetAlign(alTop);
        panel->SetColor(panelColour);
        panel->setCursor(Qt::PointingHandCursor);
        struct Command {
            const char* caption;
            const char* glyph;
            int left;
            int width;
            bool enabled;
        };
        const Command commands[] = {{"编辑", "edit", 0, 57, true},       {"保存", "save", 56, 57, false},
                                    {"取消", "cancel", 112, 57, false},  {"审核", "audit", 168, 57, true},
                                    {"弃审", "withdraw", 224, 57, true}, {"打印", "print", 280, 65, true},
                                    {"退出", "exit", 344, 65, true}};
        for (const Command& command : commands) {
            auto* button = new TSpeedButton(&form, panel);
            button->SetBounds(command.left, 1, command.width, 28);
            button->SetCaption(command.caption);
            button->setFont(MakeFont("宋体", 12));
            button->SetFontColor(ColorToRGB(clWhite));
            button->SetGlyph(QPixmap(QString(":/glyphs/%1.png").arg(command.glyph)));
            button->SetEnabled(command.enabled);
            buttons.push_back(button);
        }
        new TXPMenu(&form);
        form.show();
        QApplication::processEvents();
    }

    QImage render() { return form.grab().toImage(); }

    const QColor panelColour{98, 151, 168};
    TForm form{nullptr};
    TPanel* panel = nullptr;
    std::vector<TSpeedButton*> buttons;
};

TEST_F(ButtonPanelTest, PanelKeepsItsColourWithTintedEdges) {
    const QImage image = render();
    EXPECT_EQ(image.pixel(200, 0), panelColour.lighter(140).rgb());
    EXPECT_EQ(image.pixel(415, 28), panelColour.darker(150).rgb());
    EXPECT_EQ(image.pixel(415, 14), panelColour.rgb());
}

TEST_F(ButtonPanelTest, DisabledButtonShowsItsSecondImage) {
    const QImage image = render();
    const QImage strip = QImage(":/glyphs/save.png").convertToFormat(QImage::Format_ARGB32);
    TSpeedButton* save = buttons[1];
    // Locate the glyph as the painter centres it: glyph, gap, caption.
    const int textWidth = QFontMetrics(save->font()).horizontalAdvance(save->text());
    const int glyphLeft = save->x() + (save->width() - (16 + 4 + textWidth)) / 2;
    const int glyphTop = save->y() + save->height() / 2 - 8;
    int sameAsDisabled = 0;
    int sameAsEnabled = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const QColor shown = image.pixelColor(glyphLeft + x, glyphTop + y);
            if (strip.pixelColor(16 + x, y).alpha() == 255 && shown == strip.pixelColor(16 + x, y))
                ++sameAsDisabled;
            if (strip.pixelColor(x, y).alpha() == 255 && shown == strip.pixelColor(x, y))
                ++sameAsEnabled;
        }
    EXPECT_GT(sameAsDisabled, 60);
    EXPECT_LT(sameAsEnabled, sameAsDisabled / 4);
}

TEST_F(ButtonPanelTest, HoveredAndHeldButtonsAreHighlighted) {
    const QColor before = render().pixelColor(buttons[3]->x() + 2, 14);
    buttons[3]->setAttribute(Qt::WA_UnderMouse);
    buttons[5]->setDown(true);
    buttons[1]->setAttribute(Qt::WA_UnderMouse);
    const QImage image = render();
    image.save(QCoreApplication::applicationDirPath() + "/forms-panel.png");

    EXPECT_EQ(before, panelColour);
    const QColor hovered = image.pixelColor(buttons[3]->x() + 2, 14);
    const QColor held = image.pixelColor(buttons[5]->x() + 2, 14);
    EXPECT_NE(hovered, panelColour);
    EXPECT_NE(held, panelColour);
    EXPECT_NE(hovered, held);
    // A disabled button is not highlighted, whatever the mouse does.
    EXPECT_EQ(image.pixelColor(buttons[1]->x() + 2, 14), panelColour);
}

TEST_F(ButtonPanelTest, FreedPainterGivesTheStandardLookBack) {
    const QImage flat = render();
    for (int i = form.ComponentCount() - 1; i >= 0; --i)
        if (dynamic_cast<TXPMenu*>(form.Components(i)))
            delete form.Components(i);
    EXPECT_NE(render(), flat);
}

} // namespace
