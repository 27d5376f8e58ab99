// The audit window on the screen whatever geometry texts the host passes: geometry that lies whole in the
// screen's available area stays exactly as given; any other (sizes at the ends of the integer range, of
// no or negative size, narrower than the commands, far off the screen) brings the window whole into the
// available area of the host window's screen at no less than its minimum size, where it is shown and its
// exit command ends the call with the host enabled again. Run under a real X server as well, where a
// window of no size or off the screen is never seen and a huge one is painted in full.
#include "AuditWindowDriver.h"
#include "EntryTest.h"

#include <QAbstractButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <string>

namespace {

// How the window showed, and whether a click on its exit command closed it.
struct Shown {
    bool exposed = false;
    QRect frame;
    QSize minimum;
    QRect exitCommand;
    bool closedByExit = false;
};

class WindowOnScreen : public EntryTest {
protected:
    // Where the window must lie whole: the host window's screen less its panels and docks.
    QRect area() const { return m_host.screen()->availableGeometry(); }

    // One call; once the window is shown, a click through the window system on its exit command ends it.
    Shown callAndExit(const std::array<std::string, 4>& geometry) {
        Shown shown;
        // The driver closes the window after the action, so a click that misses leaves no run behind.
        AuditWindowDriver driver([&shown](QWidget& window) {
            shown.exposed = QTest::qWaitForWindowExposed(&window);
            shown.frame = window.frameGeometry();
            shown.minimum = window.minimumSizeHint();
            auto* exit = window.findChild<QAbstractButton*>("Sb_Exit");
            ASSERT_NE(exit, nullptr);
            shown.exitCommand = QRect(exit->mapToGlobal(QPoint(0, 0)), exit->size());
            QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                              exit->mapTo(&window, exit->rect().center()));
            shown.closedByExit = !window.isVisible();
        });
        EXPECT_EQ(Call(ContextTexts(geometry)), "");
        EXPECT_TRUE(driver.Shown());
        EXPECT_TRUE(m_host.isEnabled());
        return shown;
    }
};

struct OffScreenCase {
    const char* name;
    std::array<std::string, 4> texts; // height, width, top, left
};

const OffScreenCase offScreenCases[] = {
    {"largest size", {"2147483647", "2147483647", "0", "0"}},
    {"largest everywhere", {"2147483647", "2147483647", "2147483647", "2147483647"}},
    {"least everywhere", {"-2147483648", "-2147483648", "-2147483648", "-2147483648"}},
    {"negative size", {"-100", "-100", "40", "20"}},
    {"no size", {"0", "0", "40", "20"}},
    {"narrower than its commands", {"500", "100", "40", "20"}},
    {"far right and below", {"500", "700", "5000", "5000"}},
    {"far left and above", {"500", "700", "-5000", "-5000"}},
    {"partly off the left edge", {"500", "700", "40", "-20"}},
    {"taller than the screen", {"100000", "700", "10", "30"}},
};

TEST_P(WindowOnScreen, GeometryThatDoesNotFitBringsTheWindowWholeOntoTheScreen) {
    const QRect screen = area();
    for (const OffScreenCase& c : offScreenCases) {
        SCOPED_TRACE(c.name);
        const Shown shown = callAndExit(c.texts);
        EXPECT_TRUE(shown.exposed);
        EXPECT_TRUE(screen.contains(shown.frame))
            << "frame " << shown.frame.x() << "," << shown.frame.y() << " " << shown.frame.width() << "x"
            << shown.frame.height();
        EXPECT_GE(shown.frame.width(), std::min(shown.minimum.width(), screen.width()));
        EXPECT_GE(shown.frame.height(), std::min(shown.minimum.height(), screen.height()));
        EXPECT_TRUE(screen.contains(shown.exitCommand));
        EXPECT_TRUE(shown.closedByExit);
    }
}

TEST_P(WindowOnScreen, GeometryThatFitsStaysExactlyAsGiven) {
    const QRect screen = area();
    for (const QRect& given : {screen, QRect(screen.topLeft() + QPoint(30, 10), QSize(700, 500))}) {
        SCOPED_TRACE(given.width());
        const Shown shown = callAndExit({std::to_string(given.height()), std::to_string(given.width()),
                                         std::to_string(given.top()), std::to_string(given.left())});
        EXPECT_EQ(shown.frame, given);
        EXPECT_TRUE(shown.closedByExit);
    }
}

MOCUNA_DATABASE_TEST_SUITE(WindowOnScreen);

} // namespace
