// PostgreSQL connections that the server ends (pg_terminate_backend): while idle before a save, in
// the middle of a save, while its COMMIT runs, while the audit function runs, and while the list read
// again after a withdrawal is still being fetched. A connection ended while idle outside a transaction
// is replaced unnoticed, and so is a list's reader, which goes on where the list stopped; any other
// loss fails the command with one error box that says the connection was lost, nothing is
// half-written, the line cache keeps every edit, and the next command runs on a fresh connection.
#include "tests/faults/BackendKiller.h"
#include "tests/faults/FaultFixture.h"

#include "platform/db/TField.h"
#include "platform/db/TQuery.h"
#include "platform/db/TransactionScope.h"
#include "platform/forms/TSpeedButton.h"
#include "platform/grid/TdxDBGrid.h"
#include "platform/rtl/Exceptions.h"

#include <QTest>

namespace {
const char* const kLost =
    "Connection to the database lost: terminating connection due to administrator command.";
} // namespace

class ConnectionLossTest : public FaultTest {
protected:
    void SetUp() override {
        if (GetParam() != TestDriver::PostgreSQL)
            GTEST_SKIP() << "server connections are PostgreSQL's";
        FaultTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_killer = std::make_unique<BackendKiller>(Db().OpenSecondConnection());
    }
    void TearDown() override {
        m_killer.reset();
        FaultTest::TearDown();
    }
    // Clicks a button while a second auditor's transaction holds the rows that update touches; the
    // statement of the command that waits for them has its connection ended. True when one waited.
    bool clickWhileLocked(TSpeedButton* button, const std::string& update) {
        const std::unique_ptr<TDatabase> locker = Db().OpenSecondConnection();
        // Rolled back at the end; nothing is left to undo when the locker's own connection was ended.
        const TransactionScope lock(locker->Connection());
        locker->ExecSQL(update);
        m_killer->terminateWhenBlockedBy(BackendKiller::backendOf(*locker));
        click(button);
        return m_killer->joinWatch();
    }

    std::unique_ptr<BackendKiller> m_killer;
};

TEST_P(ConnectionLossTest, ConnectionEndedWhileIdleIsReplacedAndTheSaveCompletes) {
    editDocument1001();
    m_killer->terminateConnectionOf(Db().Database());
    expectLaterSaveCompletes();
}

TEST_P(ConnectionLossTest, ConnectionEndedInTheMiddleOfASaveLosesNothing) {
    editDocument1001();
    // The deletion of A002 goes through; the change of A001 waits for the other auditor's lock.
    ASSERT_TRUE(clickWhileLocked(
        m_window->sb_save,
        "UPDATE XSTGJFP2 SET DJIA00 = DJIA00 WHERE GSDW00='01' AND DHAO00=1001 AND SPDM00='A001'"))
        << "the save never waited for the lock";
    EXPECT_EQ(boxesSinceEdit(), kLost);
    expectNothingLost();
    expectLaterSaveCompletes();
}

TEST_P(ConnectionLossTest, ConnectionEndedAtTheCommitLosesNothing) {
    // A deferred trigger ends the connection's own server process while the COMMIT runs, after every
    // statement of the save went through.
    Db().Exec("CREATE FUNCTION end_own_connection() RETURNS trigger LANGUAGE plpgsql AS "
              "$$ BEGIN PERFORM pg_terminate_backend(pg_backend_pid()); RETURN NULL; END $$");
    Db().Exec("CREATE CONSTRAINT TRIGGER end_at_commit AFTER UPDATE OR DELETE ON XSTGJFP2 "
              "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION end_own_connection()");
    editDocument1001();
    click(m_window->sb_save);
    EXPECT_EQ(boxesSinceEdit(), kLost);
    expectNothingLost();
    Db().Exec("DROP TRIGGER end_at_commit ON XSTGJFP2");
    expectLaterSaveCompletes();
}

TEST_P(ConnectionLossTest, ConnectionEndedWhileTheAuditFunctionRunsChangesNothing) {
    showWindow("01");
    selectDocument(1003);
    const Variant audited = lookup("SELECT YWRQ00 FROM XSTGJFP1 WHERE GSDW00='01' AND DHAO00=1003");
    ASSERT_TRUE(clickWhileLocked(m_window->sb_CancelAudi,
                                 "UPDATE XSTGJFP1 SET BEIZHU = BEIZHU WHERE GSDW00='01' AND DHAO00=1003"))
        << "the function never waited for the lock";
    EXPECT_EQ(boxesSinceEdit(), kLost);
    EXPECT_EQ(lookup("SELECT YWRQ00 FROM XSTGJFP1 WHERE GSDW00='01' AND DHAO00=1003").AsString(),
              audited.AsString());
    EXPECT_EQ(lookup("SELECT COUNT(*) FROM MOCUNA_LOG").AsInteger(), 0) << "the call left no trace";
    EXPECT_EQ(dm->qry_xstgjfp1->FieldByName("DHAO00")->AsFloat(), 1003) << "the list was not read again";
    click(m_window->sb_CancelAudi);
    EXPECT_EQ(boxTexts().value(1), "弃审成功！");
    EXPECT_TRUE(lookup("SELECT YWRQ00 FROM XSTGJFP1 WHERE GSDW00='01' AND DHAO00=1003").IsNull());
}

TEST_P(ConnectionLossTest, ReaderEndedWhileTheListIsReadAgainIsReplacedAndTheListGoesOn) {
    // More documents than the first batch, so the list read again is still being fetched.
    Db().Exec("INSERT INTO XSTGJFP1 (GSDW00, DHAO00, CKRQ00) "
              "SELECT '01', 2000 + n, TIMESTAMP '2001-01-01' FROM generate_series(1, 300) AS n");
    showWindow("01");
    selectDocument(1003);
    click(m_window->sb_CancelAudi);
    ASSERT_EQ(boxesSinceEdit(), "弃审成功！");
    const std::vector<int64_t> readers = m_killer->holdersOf("XSTGJFP1");
    ASSERT_EQ(readers.size(), 1u) << "one reader still fetches the list";
    m_killer->terminate(readers.front());
    // A reader holds nothing that could be lost: a fresh one reads on from where the list stopped.
    scrollDocumentsToTheEnd();
    EXPECT_EQ(boxesSinceEdit(), "弃审成功！");
    EXPECT_TRUE(dm->qry_xstgjfp1->AllFetched());
    EXPECT_EQ(documentNumbers(), freshDocumentNumbers()) << "every document once, in order";
    EXPECT_TRUE(lookup("SELECT YWRQ00 FROM XSTGJFP1 WHERE GSDW00='01' AND DHAO00=1003").IsNull());
    click(m_window->sb_CancelAudi);
    EXPECT_EQ(boxTexts().value(1), "该单据未审核，不能弃审！");
    EXPECT_EQ(boxTexts().size(), 2) << boxesSinceEdit();
    EXPECT_EQ(documentButtons(), "10011");
}

TEST_P(ConnectionLossTest, LostTransactionRefusesStatementsUntilTheCallerRollsBack) {
    TDatabase& database = Db().Database();
    database.StartTransaction();
    database.ExecSQL("DELETE FROM XSTGJFP2 WHERE GSDW00='01' AND DHAO00=1001 AND SPDM00='A002'");
    m_killer->terminateConnectionOf(database);
    const std::string update =
        "UPDATE XSTGJFP2 SET DJIA00 = 1 WHERE GSDW00='01' AND DHAO00=1001 AND SPDM00='A001'";
    // The statement that meets the break says so (in the server's words or libpq's); the ones after
    // it are refused until the caller rolls back.
    const auto failure = [&database, &update]() -> std::string {
        try {
            database.ExecSQL(update);
        } catch (const EDBEngineError& error) {
            return error.Message;
        }
        return "a statement ran after the transaction was lost";
    };
    EXPECT_EQ(failure().rfind("Connection to the database lost: ", 0), 0u);
    EXPECT_EQ(failure(), "Connection to the database lost: the transaction was rolled back");
    EXPECT_EQ(failure(), "Connection to the database lost: the transaction was rolled back");
    EXPECT_TRUE(database.InTransaction()) << "the caller still has to end it";
    database.Rollback();
    EXPECT_FALSE(database.InTransaction());
    EXPECT_EQ(database.ExecSQL(update), 1) << "a fresh connection after the rollback";
    EXPECT_EQ(lookup("SELECT COUNT(*) FROM XSTGJFP2 WHERE GSDW00='01' AND DHAO00=1001").AsInteger(), 2)
        << "the deletion went with the lost transaction";
}

MOCUNA_DATABASE_TEST_SUITE(ConnectionLossTest);
