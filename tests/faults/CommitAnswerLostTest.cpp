// The connection breaks after the server committed a save but before its answer reached the
// library: the save cannot tell a commit from a rollback and reports the loss, although the edits are
// stored. Saving the same edits again is refused, since the lines are no longer as they were read,
// and reading the document again shows them stored. The library's connections run through a relay
// that loses the answer to the save's COMMIT; the database is checked on a connection of its own.
#include "tests/faults/CommitAnswerDropper.h"
#include "tests/faults/FaultFixture.h"
#include "tests/faults/ServerAddressOverride.h"
#include "tests/support/LocalizedNumber.h"

#include "platform/db/DbDrivers.h"
#include "platform/forms/TSpeedButton.h"
#include "platform/grid/TdxDBGrid.h"

#include <cstdlib>
#include <optional>

class CommitAnswerLostTest : public FaultTest {
protected:
    void SetUp() override {
        if (GetParam() != TestDriver::PostgreSQL)
            GTEST_SKIP() << "server connections are PostgreSQL's";
        if (const char* shared = std::getenv("MOCUNA_TEST_PG")) {
            m_serverPort = ServerPort(shared);
            m_relay = std::make_unique<CommitAnswerDropper>(m_serverPort);
            m_address.emplace(OnPort(shared, m_relay->Port()));
        }
        FaultTest::SetUp();
    }
    void TearDown() override {
        FaultTest::TearDown();
        m_address.reset();
        m_relay.reset();
    }

    // A connection straight to the server, past the relay.
    std::unique_ptr<TDatabase> directConnection() {
        auto database = std::make_unique<TDatabase>();
        database->SetDriverName(std::string(DbDriverName(DbDialect::PostgreSQL)));
        database->SetConnectionString(OnPort(Db().ConnectionString(), m_serverPort));
        database->Open();
        return database;
    }
    // The stored lines of document 1001 as "item=price" in item order.
    std::string storedLinesOf1001() {
        const auto cursor = directConnection()->Connection().open(
            "SELECT SPDM00, DJIA00 FROM XSTGJFP2 WHERE GSDW00='01' AND DHAO00=1001 ORDER BY SPDM00", {});
        std::string lines;
        std::vector<Variant> row;
        while (cursor->fetch(row))
            lines += row[0].AsString() + "=" + row[1].AsString() + " ";
        return lines;
    }

    int m_serverPort = 0;
    std::unique_ptr<CommitAnswerDropper> m_relay;
    std::optional<ServerAddressOverride> m_address;
};

TEST_P(CommitAnswerLostTest, SaveReportsTheLossButIsStoredAndItsRepeatIsRefused) {
    editDocument1001();
    ASSERT_EQ(storedLinesOf1001(), Localized("A001=12.5 A002=45 "));

    m_relay->DropNextCommitAnswer();
    click(m_window->sb_save);
    ASSERT_TRUE(m_relay->Dropped()) << "the save sent no COMMIT";
    const std::string boxes = boxesSinceEdit();
    EXPECT_EQ(boxes.rfind("Connection to the database lost: ", 0), 0u) << boxes;
    EXPECT_EQ(boxes.find(" | "), std::string::npos) << "one box: " << boxes;
    EXPECT_EQ(storedLinesOf1001(), "A001=13 ") << "the server committed the save";
    EXPECT_EQ(lineCache(), m_cacheBefore);
    EXPECT_TRUE(inEditMode());

    m_boxesBefore = m_boxes->seen().size();
    click(m_window->sb_save);
    EXPECT_EQ(boxesSinceEdit(), "Couldn't perform the edit because another user changed the record.");
    EXPECT_EQ(storedLinesOf1001(), "A001=13 ");
    EXPECT_TRUE(inEditMode());

    click(m_window->sb_cancel);
    selectDocument(1002);
    selectDocument(1001);
    EXPECT_EQ(columnTexts(m_window->dbg_xstgjfp2, 0), QStringList{"A001"});
    EXPECT_EQ(columnTexts(m_window->dbg_xstgjfp2, 2), QStringList{Localized(QStringLiteral("13.000000"))});
    EXPECT_EQ(boxesSinceEdit(), "Couldn't perform the edit because another user changed the record.");
}

MOCUNA_DATABASE_TEST_SUITE(CommitAnswerLostTest);
