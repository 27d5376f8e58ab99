// showdll end to end through dlopen of mocuna.so: the audit window placed by geometry texts 8 to 11
// (and the conversion errors that stop a call), the host's texts left as they were, calls in a row,
// the host's windows disabled during the modal run and enabled after it, the application window
// handle given back, the default session left on the host's, message 48306 at the host window when
// the window is freed, a quit that ends the modal run, a too-short list refused up front, and the
// library loaded and unloaded with and without calls.
#include "AuditWindowDriver.h"
#include "EntryTest.h"

#include "host/MocunaLibrary.h"
#include "platform/db/TSession.h"
#include "platform/forms/TApplication.h"
#include "platform/rtl/Exceptions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWindow>

#include <limits>
#include <optional>

namespace {

// Message number the library sends the host window when the audit window is freed; freedMessages
// counts only this number and ignores every other message the host recorded.
constexpr unsigned AuditWindowFreed = 48306;

class ShowDll : public EntryTest {
protected:
    // The messages 48306 the host window has received, each with both parameters 0 and the host
    // still the application window when it came.
    int freedMessages() const {
        // Each matching message is checked in place as well as counted, so a wrong parameter or a
        // wrong application window fails the test at the message it came with.
        int count = 0;
        for (const RecordingHostWindow::Message& message : m_host.Messages) {
            if (message.msg != AuditWindowFreed)
                continue;
            EXPECT_EQ(message.wParam, 0);
            EXPECT_EQ(message.lParam, 0);
            EXPECT_EQ(message.applicationHandle, &m_host);
            ++count;
        }
        return count;
    }

    // A call that shows the window, reports where it showed and closes it.
    QRect callAndPlace(const HostTextList& texts) {
        QRect placed;
        // The driver runs the lambda while the window is shown and before it closes, so placed
        // holds the geometry the window had on screen.
        AuditWindowDriver driver([&placed](QWidget& window) { placed = window.geometry(); });
        EXPECT_EQ(Call(texts), "");
        EXPECT_TRUE(driver.Shown());
        return placed;
    }
};

// The four texts map to QRect(left, top, width, height): {"500", "700", "40", "20"} gives
// QRect(20, 40, 700, 500).
struct GeometryCase {
    const char* name;
    std::array<std::string, 4> texts; // height, width, top, left
    std::optional<QRect> placed;      // where the window shows; none when the call fails
    const char* error;
};

// A leading blank is accepted but a trailing one is refused; "$" and "0x" both mark hexadecimal
// ($1F4 = 500, 0x2BC = 700); "2O" holds a letter O; 2147483648 is one past the largest 32-bit int;
// a left of -20 is brought to 0.
const GeometryCase geometryCases[] = {
    {"placed", {"500", "700", "40", "20"}, QRect(20, 40, 700, 500), ""},
    {"leading blank", {" 500", "700", "40", "20"}, QRect(20, 40, 700, 500), ""},
    {"off the left edge, brought onto the screen", {"500", "700", "40", "-20"}, QRect(0, 40, 700, 500), ""},
    {"hexadecimal", {"$1F4", "0x2BC", "40", "20"}, QRect(20, 40, 700, 500), ""},
    {"trailing blank", {"600 ", "1000", "40", "20"}, std::nullopt, "'600 ' is not a valid integer value"},
    {"empty height", {"", "1000", "40", "20"}, std::nullopt, "'' is not a valid integer value"},
    {"texts 8 and 10 bad", {"h", "1000", "t", "20"}, std::nullopt, "'h' is not a valid integer value"},
    {"bad left", {"600", "1000", "40", "2O"}, std::nullopt, "'2O' is not a valid integer value"},
    {"out of range",
     {"600", "2147483648", "40", "20"},
     std::nullopt,
     "'2147483648' is not a valid integer value"},
};

TEST_P(ShowDll, PlacesTheWindowOrStopsAtTheFirstBadGeometryText) {
    for (const GeometryCase& c : geometryCases) {
        SCOPED_TRACE(c.name);
        // Cleared per case so freedMessages sees only this call's message, even when the call
        // failed after the window was made.
        m_host.Messages.clear();
        QRect placed;
        AuditWindowDriver driver([&placed](QWidget& window) { placed = window.geometry(); });
        // In "texts 8 and 10 bad" the error names only 'h', so conversion stops at the first bad
        // text, the height.
        EXPECT_EQ(Call(ContextTexts(c.texts)), c.error);
        EXPECT_EQ(driver.Shown(), c.placed.has_value());
        if (c.placed) {
            EXPECT_EQ(placed, *c.placed);
        }
        // The window was created either way, so freeing it tells the host.
        EXPECT_EQ(freedMessages(), 1);
        EXPECT_EQ(Application()->Handle(), nullptr);
        EXPECT_TRUE(m_host.isEnabled());
    }
}

TEST_P(ShowDll, TextsFromTwelveOnAreIgnored) {
    // ContextTexts() alone places the window at (20, 40, 700, 500), so the same result after
    // adding a thirteenth text shows that text was not read.
    HostTextList texts = ContextTexts();
    texts.Add("not a context text");
    EXPECT_EQ(callAndPlace(texts), QRect(20, 40, 700, 500));
}

TEST_P(ShowDll, LeavesTheHostsTextsAsTheyWere) {
    // Texts 0 to 7 are constants (reference count -1) and 8 to 11 are counted ones (count 1); the
    // empty texts at 1 and 6 go over as null.
    HostTextList texts;
    for (std::string_view text : {"4301", "", "0201", "刘会计", "2026-03-01", "r", "", "x"})
        texts.AddConstant(text);
    for (std::string_view text : {"600", "1000", "40", "20"})
        texts.Add(text);
    struct Snapshot {
        int32_t refCount;
        int32_t length;
        std::string bytes;
        bool operator==(const Snapshot&) const = default;
    };
    const auto snapshot = [&texts] {
        std::vector<Snapshot> all;
        for (std::size_t i = 0; i < texts.Count(); ++i) {
            const HostText text = texts.At(i);
            all.push_back({text.RefCount(), text.Length(), text.ToString()});
        }
        return all;
    };
    // The snapshot compares reference count, length and bytes, so any change the library makes to
    // either kind of text, including to a count, shows as a difference.
    const std::vector<Snapshot> before = snapshot();
    callAndPlace(texts);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(texts.At(0).RefCount(), HostText::ConstantRefCount);
    EXPECT_EQ(texts.At(8).RefCount(), 1);
}

TEST_P(ShowDll, TwoCallsInARowEachUseTheirOwnGeometry) {
    EXPECT_EQ(callAndPlace(ContextTexts({"500", "700", "40", "20"})), QRect(20, 40, 700, 500));
    // The second call's geometry (450, 650, 10, 30) comes out as QRect(30, 10, 650, 450), so
    // nothing of the first call's placement carries over.
    EXPECT_EQ(callAndPlace(ContextTexts({"450", "650", "10", "30"})), QRect(30, 10, 650, 450));
    EXPECT_EQ(freedMessages(), 2);
}

TEST_P(ShowDll, AFailedCallDoesNotHarmTheNextOne) {
    // The failed call still made and freed its window, which is why two freed messages follow two
    // calls.
    EXPECT_EQ(Call(ContextTexts({"600 ", "1000", "40", "20"})), "'600 ' is not a valid integer value");
    EXPECT_EQ(callAndPlace(ContextTexts()), QRect(20, 40, 700, 500));
    EXPECT_EQ(freedMessages(), 2);
}

TEST_P(ShowDll, DisablesTheHostsWindowsWhileTheWindowRuns) {
    // Three other windows: a shown one disabled only for the run, a hidden one never touched, and
    // one disabled beforehand that stays disabled after, so the run restores each window's own
    // state rather than enabling all.
    QWidget other;
    other.setObjectName("other host window");
    other.show();
    QWidget hidden; // not visible, so no run touches it
    QWidget disabled;
    disabled.setEnabled(false);
    disabled.show();
    m_host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_host));

    bool hostEnabled = true;
    bool otherEnabled = true;
    QWindow* owner = nullptr;
    AuditWindowDriver driver([&](QWidget& window) {
        hostEnabled = m_host.isEnabled();
        otherEnabled = other.isEnabled();
        owner = window.windowHandle()->transientParent();
        EXPECT_TRUE(window.isEnabled());
    });
    EXPECT_EQ(Call(ContextTexts()), "");
    ASSERT_TRUE(driver.Shown());
    EXPECT_FALSE(hostEnabled);
    EXPECT_FALSE(otherEnabled);
    EXPECT_EQ(owner, m_host.windowHandle());
    EXPECT_TRUE(m_host.isEnabled());
    EXPECT_TRUE(other.isEnabled());
    EXPECT_FALSE(disabled.isEnabled());
    EXPECT_TRUE(hidden.isEnabled());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&m_host));
}

TEST_P(ShowDll, GivesTheApplicationWindowHandleBack) {
    QWidget earlier;
    // The handle set here is replaced by the host window during the run and restored afterwards;
    // it is reset to null at the end so the next test starts without it.
    Application()->SetHandle(&earlier);
    QWidget* during = nullptr;
    AuditWindowDriver driver([&during](QWidget&) { during = Application()->Handle(); });
    EXPECT_EQ(Call(ContextTexts()), "");
    EXPECT_EQ(during, &m_host);
    EXPECT_EQ(Application()->Handle(), &earlier);
    Application()->SetHandle(nullptr);
}

TEST_P(ShowDll, LeavesTheDefaultSessionOnTheHostsSession) {
    // The default session is cleared first, so the one seen during and after the call can only
    // have come from the session the call was given.
    SetDefaultSession(nullptr);
    TSession* during = nullptr;
    AuditWindowDriver driver([&during](QWidget&) { during = &DefaultSession(); });
    EXPECT_EQ(Call(ContextTexts()), "");
    EXPECT_EQ(during, &Db().Session());
    EXPECT_EQ(&DefaultSession(), &Db().Session());
}

TEST_P(ShowDll, TheHostWindowGetsMessage48306WhenTheWindowIsFreed) {
    int beforeClose = -1;
    AuditWindowDriver driver([&](QWidget&) { beforeClose = static_cast<int>(m_host.Messages.size()); });
    EXPECT_EQ(Call(ContextTexts()), "");
    // Zero messages while the window is still shown: message 48306 arrives only once the window is
    // freed.
    EXPECT_EQ(beforeClose, 0);
    EXPECT_EQ(freedMessages(), 1);
}

TEST_P(ShowDll, TheExitCommandEndsTheCall) {
    AuditWindowDriver driver(
        [](QWidget& window) {
            auto* exit = window.findChild<QAbstractButton*>("Sb_Exit");
            ASSERT_NE(exit, nullptr);
            QTest::mouseClick(exit, Qt::LeftButton);
        },
        AuditWindowDriver::Ending::ByAction);
    EXPECT_EQ(Call(ContextTexts()), "");
    EXPECT_TRUE(driver.Shown());
    EXPECT_EQ(freedMessages(), 1);
    EXPECT_TRUE(m_host.isEnabled());
}

TEST_P(ShowDll, AQuitDuringTheModalRunReturnsThroughTheCleanUp) {
    // No action is given; with Ending::Quit the run is ended by a quit, and the clean-up must
    // still free the window and restore the handle and the host.
    AuditWindowDriver driver({}, AuditWindowDriver::Ending::Quit);
    EXPECT_EQ(Call(ContextTexts()), "");
    EXPECT_TRUE(driver.Shown());
    EXPECT_EQ(freedMessages(), 1);
    EXPECT_EQ(Application()->Handle(), nullptr);
    EXPECT_TRUE(m_host.isEnabled());
}

TEST_P(ShowDll, RefusesAListOfFewerThanTwelveTextsBeforeChangingAnything) {
    const HostTextList full = ContextTexts();
    SetDefaultSession(nullptr);
    const struct {
        intptr_t lastIndex;
        int passed;
    } cases[] = {{10, 11}, {0, 1}, {-1, 0}, {std::numeric_limits<intptr_t>::min(), 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastIndex);
        AuditWindowDriver driver;
        EXPECT_EQ(CallWords(full.Texts(), c.lastIndex, &Db().Session()),
                  "showdll needs 12 context texts; the host passed " + std::to_string(c.passed));
        EXPECT_FALSE(driver.Shown());
        EXPECT_TRUE(m_host.Messages.empty());
        // Nothing is changed before the refusal: the default session stays the fixture's own
        // Session(), not the host's passed in the call.
        EXPECT_EQ(&DefaultSession(), &Session());
        EXPECT_EQ(Application()->Handle(), nullptr);
    }
    // A null list is reported as 0 texts passed even though lastIndex claims 12.
    EXPECT_EQ(CallWords(nullptr, 11, &Db().Session()), "showdll needs 12 context texts; the host passed 0");
}

TEST_P(ShowDll, RefusesACallWithoutASession) {
    SetDefaultSession(nullptr);
    const HostTextList texts = ContextTexts();
    EXPECT_EQ(CallWords(texts.Texts(), texts.LastIndex(), nullptr),
              "showdll needs the host's database session");
    EXPECT_EQ(&DefaultSession(), &Session());
    EXPECT_TRUE(m_host.Messages.empty());
}

TEST_P(ShowDll, LoadsAndUnloadsWithAndWithoutCalls) {
    { const MocunaLibrary unused(MOCUNA_SO_PATH); }
    for (int load = 0; load < 2; ++load) {
        const MocunaLibrary library(MOCUNA_SO_PATH);
        for (int call = 0; call < 2; ++call) {
            AuditWindowDriver driver;
            EXPECT_EQ(Call(ContextTexts(), library.Entry()), "");
            EXPECT_TRUE(driver.Shown());
        }
    }
    EXPECT_EQ(freedMessages(), 4);
    // A library that cannot be loaded is reported by an Exception from the constructor.
    EXPECT_THROW(MocunaLibrary("/nonexistent/mocuna.so"), Exception);
}

MOCUNA_DATABASE_TEST_SUITE(ShowDll);

} // namespace
