// A SQLite database that another connection holds during a save: a lock released within the busy
// timeout only delays the save; a lock held longer, and a connection that may not write (a read-only
// database), fail the save with one error box and lose nothing, and a later save completes. Root may
// write any file, so the read-only database is the connection's "PRAGMA query_only".
#include "tests/faults/FaultFixture.h"

#include "platform/forms/TSpeedButton.h"

#include <chrono>
#include <thread>

class SqliteBusyTest : public FaultTest {
protected:
    void SetUp() override {
        if (GetParam() != TestDriver::sqlite)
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

MOCUNA_DATABASE_TEST_SUITE(SqliteBusyTest);
