// The sample host's window end to end: "打开审核" opens the audit workspace with the host's context
// and geometry, the status line notes message 48306 once the workspace has closed, and an error that
// comes back from the library shows in the host's message box.
#include "AuditWindowDriver.h"
#include "EntryTest.h"

#include "host/HostOptions.h"
#include "host/HostWindow.h"
#include "tests/support/MessageBoxAnswerer.h"

#include <QAction>
#include <QTest>
#include <QToolBar>

namespace {

class HostWindowRun : public EntryTest {
protected:
    // Clicks the toolbar's "打开审核" of a host window started with these options.
    void openAudit(const QStringList& options) {
        m_window = std::make_unique<HostWindow>(
            Library(), Db().Session(), HostOptions::Parse(QStringList{"kvo-host"} + options).ContextTexts);
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        QWidget* button =
            m_window->findChild<QToolBar*>("tools")->widgetForAction(m_window->OpenAuditAction());
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    std::unique_ptr<HostWindow> m_window;
};

TEST_P(HostWindowRun, OpensTheWorkspaceAndNotesMessage48306) {
    QRect placed;
    AuditWindowDriver driver([&placed](QWidget& window) { placed = window.geometry(); });
    openAudit({"--audit-geometry", "500x700+10+30"});
    EXPECT_TRUE(driver.Shown());
    EXPECT_EQ(placed, QRect(30, 10, 700, 500));
    EXPECT_TRUE(m_window->StatusText().contains("48306")) << m_window->StatusText().toStdString();
    EXPECT_TRUE(m_window->isEnabled());
}

TEST_P(HostWindowRun, ShowsTheLibrarysErrorInAMessageBox) {
    MessageBoxAnswerer answerer;
    openAudit({"--height", "600 "});
    ASSERT_EQ(answerer.seen().size(), 1);
    EXPECT_EQ(answerer.seen()[0].icon, QMessageBox::Critical);
    EXPECT_EQ(answerer.seen()[0].text, "'600 ' is not a valid integer value");
    // The window was created before the bad text stopped the call, so it was freed with the message.
    EXPECT_TRUE(m_window->StatusText().contains("48306"));
}

MOCUNA_DATABASE_TEST_SUITE(HostWindowRun);

} // namespace
