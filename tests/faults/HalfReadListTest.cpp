// Another process works on a SQLite database while the window shows a list of 3,000 documents it
// has not read to the end. On a database in write-ahead logging, as the host's set-up makes it, the
// other process saves, audits and withdraws within its busy wait, and the window, its list still
// half read, then saves its own edits. On a database kept in the older rollback-journal mode by its
// owner (the library leaves a database's journal mode as it finds it), the unfinished list holds a
// read lock: the other process's save waits, fails with "database is locked" and changes nothing.
// The journal mode changing under an open session: another process cannot take the file out of
// write-ahead logging while the window holds it, and a file it switches into that mode is read on
// readers from the window's next list on.
#include "tests/faults/FaultFixture.h"
#include "tests/faults/WorkerProcess.h"

#include "platform/db/TQuery.h"

class HalfReadListTest : public FaultTest {
protected:
    void SetUp() override {
        if (GetParam() != TestDriver::SQLite)
            GTEST_SKIP() << "file locks are SQLite's";
        FaultTest::SetUp();
    }

    // Expects the database in a journal mode (switching it first when asked), adds 3,000 documents
    // of company 01, older than the others, shows the window on them and edits the lines of 1001.
    void showLongList(const std::string& journalMode, bool switchFirst) {
        if (switchFirst) {
            ASSERT_EQ(Db().Scalar("PRAGMA journal_mode"), "wal"); // read by this session
            Db().Exec("PRAGMA journal_mode = " + journalMode);
        }
        ASSERT_EQ(Db().Scalar("PRAGMA journal_mode"), journalMode);
        addOldDocuments();
        showOldDocuments();
    }
    void addOldDocuments() {
        Db().Exec("INSERT INTO XSTGJFP1 (GSDW00, DHAO00, CKRQ00) "
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                  "SELECT '01', 100000 + i, '2023-01-01 00:00:00' FROM n");
    }
    void showOldDocuments() {
        editDocument1001();
        ASSERT_FALSE(dm->qry_xstgjfp1->AllFetched()) << "the list is read only as far as shown";
    }

    // The list is still half read; the price of A001 of 1002 and the calls in the audit trail are
    // as the worker left them, and 1002 is not audited (audited and withdrawn, or neither). This
    // window, its list still half read, then saves its own edits.
    void expectWorkerLeft(double priceOfA001, int calls) {
        EXPECT_FALSE(dm->qry_xstgjfp1->AllFetched());
        EXPECT_EQ(lookup("SELECT DJIA00 FROM XSTGJFP2 WHERE GSDW00='01' AND DHAO00=1002 AND SPDM00='A001'")
                      .AsFloat(),
                  priceOfA001);
        EXPECT_EQ(lookup("SELECT COUNT(*) FROM MOCUNA_LOG").AsInteger(), calls);
        EXPECT_EQ(lookup("SELECT YWRQ00 FROM XSTGJFP1 WHERE GSDW00='01' AND DHAO00=1002").AsString(), "");
        expectLaterSaveCompletes();
        EXPECT_FALSE(dm->qry_xstgjfp1->AllFetched());
    }
};

TEST_P(HalfReadListTest, OnWriteAheadLoggingAnotherProcessSavesAuditsAndWithdraws) {
    ASSERT_NO_FATAL_FAILURE(showLongList("wal", false)); // as the host's set-up made it
    WorkerProcess worker(Db(), {"save-audit-withdraw"});
    EXPECT_EQ(worker.finish(), (std::vector<std::string>{"saved", "审核成功！", "弃审成功！"}));
    expectWorkerLeft(21, 2);
}

TEST_P(HalfReadListTest, OnARollbackJournalAnotherProcessesSaveFailsAndChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(showLongList("delete", true));
    WorkerProcess worker(Db(), {"save-audit-withdraw"});
    EXPECT_EQ(worker.finish(), (std::vector<std::string>{"database is locked", "exit 1"}));
    expectWorkerLeft(10, 0);
}

// While this session holds the file in write-ahead logging, no other process can take it out of
// that mode, and the window goes on with its list half read on a reader.
TEST_P(HalfReadListTest, AnotherProcessCannotLeaveWriteAheadLoggingWhileTheWindowIsOpen) {
    ASSERT_NO_FATAL_FAILURE(showLongList("wal", false));
    WorkerProcess switcher(Db(), {"journal-mode", "delete"});
    EXPECT_EQ(switcher.finish(), (std::vector<std::string>{"database is locked", "exit 1"}));
    WorkerProcess worker(Db(), {"save-audit-withdraw"});
    EXPECT_EQ(worker.finish(), (std::vector<std::string>{"saved", "审核成功！", "弃审成功！"}));
    expectWorkerLeft(21, 2);
}

// The owner switches the file to write-ahead logging from another process after this session has
// read it in the rollback-journal mode: the window's list goes to a reader at once, so it does not
// keep this session on a snapshot that the other process's save leaves behind.
TEST_P(HalfReadListTest, AfterAnotherProcessSwitchesToWriteAheadLoggingBothSaveWhileTheListIsHalfRead) {
    Db().Exec("PRAGMA journal_mode = delete");
    addOldDocuments();
    ASSERT_EQ(Db().Scalar("PRAGMA journal_mode"), "delete"); // read by this session
    WorkerProcess switcher(Db(), {"journal-mode", "wal"});
    ASSERT_EQ(switcher.finish(), std::vector<std::string>{"wal"});
    ASSERT_NO_FATAL_FAILURE(showOldDocuments());
    WorkerProcess worker(Db(), {"save-audit-withdraw"});
    EXPECT_EQ(worker.finish(), (std::vector<std::string>{"saved", "审核成功！", "弃审成功！"}));
    expectWorkerLeft(21, 2);
}

MOCUNA_DATABASE_TEST_SUITE(HalfReadListTest);
