// A SQLite database that another connection holds during a save: a lock released within the busy
// timeout only delays the save; a lock held longer, a connection that may not write (a read-only
// database) and a full disk fail the save with one error box and lose nothing, and a later save
// completes. Root may write any file and mount nothing, so the read-only database is the connection's
// "PRAGMA query_only" and the full disk a file-size limit of the process that refuses the journal's
// writes (EFBIG, SIGXFSZ ignored meanwhile), which SQLite reports as a disk I/O error.
#include "tests/faults/FaultFixture.h"

#include "platform/forms/TSpeedButton.h"

#include <chrono>
#include <csignal>
#include <thread>

#include <sys/resource.h>

class SqliteBusyTest : public FaultTest {
protected:
    void SetUp() override {
        if (GetParam() != TestDriver::SQLite)
            GTEST_SKIP() << "file locks are SQLite's";
        FaultTest::SetUp();
    }
};

TEST_P(SqliteBusyTest, ShortLockOnlyDelaysTheSave) {
    editDocument1001();
    std::unique_ptr<TDatabase> other = Db().OpenSecondConnection();
    other->ExecuteScript("BEGIN EXCLUSIVE");
    std::thread holder([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other->ExecuteScript("COMMIT");
    });
    click(m_window->sb_save);
    holder.join();
    EXPECT_EQ(boxesSinceEdit(), "保存成功！");
    EXPECT_EQ(lookup("SELECT COUNT(*) FROM XSTGJFP2").AsInteger(), 6);
}

TEST_P(SqliteBusyTest, HeldLockFailsTheSaveWithOneErrorAndLosesNothing) {
    editDocument1001();
    std::unique_ptr<TDatabase> other = Db().OpenSecondConnection();
    other->ExecuteScript("BEGIN EXCLUSIVE");
    click(m_window->sb_save);
    EXPECT_EQ(boxesSinceEdit(), "database is locked.");
    other->ExecuteScript("COMMIT");
    expectNothingLost();
    expectLaterSaveCompletes();
}

TEST_P(SqliteBusyTest, ReadOnlyDatabaseFailsTheSaveWithOneErrorAndLosesNothing) {
    editDocument1001();
    Db().Exec("PRAGMA query_only = ON");
    click(m_window->sb_save);
    EXPECT_EQ(boxesSinceEdit(), "attempt to write a readonly database.");
    Db().Exec("PRAGMA query_only = OFF");
    expectNothingLost();
    expectLaterSaveCompletes();
}

TEST_P(SqliteBusyTest, FullDiskFailsTheSaveWithOneErrorAndLosesNothing) {
    editDocument1001();
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit full = saved;
    full.rlim_cur = 1000; // less than the journal's first page
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
    click(m_window->sb_save);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(boxesSinceEdit(), "disk I/O error.");
    expectNothingLost();
    expectLaterSaveCompletes();
}

MOCUNA_DATABASE_TEST_SUITE(SqliteBusyTest);
