// The PostgreSQL server stopped during a session and started again: each command given while it is
// down fails with one error box that says the connection was lost, the line cache keeps every edit
// and the table is as before; once the server is back, the next save runs on a fresh connection and
// completes. Reads given while it is down (moving to another document, printing) fail the same way.
// The test runs a server of its own, so that stopping it disturbs no other test.
#include "tests/faults/FaultFixture.h"
#include "tests/faults/ServerAddressOverride.h"
#include "tests/faults/ThrowawayServer.h"

#include "platform/forms/TSpeedButton.h"
#include "platform/grid/TdxDBGrid.h"

#include <QTest>

#include <cstdlib>
#include <functional>
#include <optional>

class ServerRestartTest : public FaultTest {
protected:
    void SetUp() override {
        if (GetParam() != TestDriver::PostgreSQL)
            GTEST_SKIP() << "server connections are PostgreSQL's";
        if (std::getenv("MOCUNA_TEST_PG")) {
            m_server = std::make_unique<ThrowawayServer>();
            m_address.emplace(m_server->ConnInfo());
        }
        FaultTest::SetUp();
    }
    void TearDown() override {
        FaultTest::TearDown();
        m_address.reset();
        m_server.reset();
    }

    std::unique_ptr<ThrowawayServer> m_server;
    std::optional<ServerAddressOverride> m_address;
};

TEST_P(ServerRestartTest, SavesWhileTheServerIsDownFailAndTheFirstOneAfterItCompletes) {
    editDocument1001();
    m_server->Stop();
    for (int attempt = 1; attempt <= 2; ++attempt) {
        click(m_window->sb_save);
        const std::string boxes = boxesSinceEdit();
        EXPECT_EQ(boxes.rfind("Connection to the database lost: ", 0), 0u) << boxes;
        EXPECT_EQ(boxes.find(" | "), std::string::npos) << "one box per save: " << boxes;
        EXPECT_EQ(lineCache(), m_cacheBefore);
        m_boxesBefore = m_boxes->seen().size();
    }
    m_server->Start();
    expectNothingLost();
    expectLaterSaveCompletes();
}

TEST_P(ServerRestartTest, ReadsWhileTheServerIsDownSayTheConnectionWasLost) {
    showWindow("01");
    m_server->Stop();
    struct Case {
        const char* name;
        std::function<void()> read;
    };
    const Case cases[] = {
        {"moving to another document", [this] { QTest::keyClick(m_window->dbg_xstykfp1, Qt::Key_Down); }},
        {"printing", [this] { click(m_window->sb_print); }},
    };
    for (const Case& command : cases) {
        SCOPED_TRACE(command.name);
        m_boxesBefore = m_boxes->seen().size();
        command.read();
        const std::string boxes = boxesSinceEdit();
        EXPECT_EQ(boxes.rfind("Connection to the database lost: ", 0), 0u) << boxes;
        EXPECT_EQ(boxes.find_first_of("|\n"), std::string::npos) << "one box of one line: " << boxes;
    }
}

MOCUNA_DATABASE_TEST_SUITE(ServerRestartTest);
