// Writers of several processes saving on one database without pause, each save holding the write
// lock a few milliseconds: a waiting writer gets the lock in turn, so no save fails with "database
// is locked" while nobody holds the lock for long, and every save a writer saw succeed is stored
// once. A lock held past the busy wait still fails the save once the wait is over, changing
// nothing.
#include "tests/faults/SmallDocumentsFixture.h"
#include "tests/faults/StopFile.h"
#include "tests/faults/WorkerProcess.h"

#include "platform/db/TransactionScope.h"
#include "tests/support/DatabaseErrors.h"

#include <chrono>
#include <thread>

namespace {

const char* const kPriceOfA001 = "SELECT DJIA00 FROM XSTGJFP2 WHERE GSDW00 = '01' AND DHAO00 = 1002 "
                                 "AND SPDM00 = 'A001'";
const char* const kRaisePrice = "UPDATE XSTGJFP2 SET DJIA00 = DJIA00 + 1 "
                                "WHERE GSDW00 = '01' AND DHAO00 = 1002 AND SPDM00 = 'A001'";

} // namespace

class WriterContentionTest : public SmallDocumentsTest {
protected:
    double priceOfA001() { return lookup(kPriceOfA001).AsFloat(); }
    // Raises the price in a write transaction of the fixture's connection.
    void raisePrice() {
        TransactionScope save(Db().Database().Connection());
        Db().Database().ExecSQL(kRaisePrice);
        save.commit();
    }
};

TEST_P(WriterContentionTest, WaitingWritersGetTheLockInTurn) {
    constexpr int kWriters = 8;
    const double before = priceOfA001();
    StopFile stopFile;
    std::vector<std::unique_ptr<WorkerProcess>> writers;
    for (int i = 0; i < kWriters; ++i)
        writers.push_back(std::make_unique<WorkerProcess>(
            Db(), std::vector<std::string>{"saves", "2", "5000", stopFile.path()}));
    std::this_thread::sleep_for(std::chrono::seconds(4));
    stopFile.stop();
    int saved = 0;
    std::vector<std::string> failures;
    for (const std::unique_ptr<WorkerProcess>& writer : writers) {
        for (const std::string& line : writer->finish()) {
            if (line.rfind("saved ", 0) == 0)
                saved += std::stoi(line.substr(6));
            else
                failures.push_back(line);
        }
    }
    EXPECT_EQ(failures, std::vector<std::string>()) << failures.size() << " failed, " << saved << " saved";
    EXPECT_EQ(priceOfA001(), before + saved);
}

TEST_P(WriterContentionTest, LockHeldPastTheWaitFailsTheSaveOnceTheWaitIsOver) {
    if (GetParam() != TestDriver::SQLite)
        GTEST_SKIP() << "file locks are SQLite's";
    const double before = priceOfA001();
    std::unique_ptr<TDatabase> holder = Db().OpenSecondConnection();
    holder->ExecuteScript("BEGIN IMMEDIATE");
    const auto began = std::chrono::steady_clock::now();
    EXPECT_EQ(DatabaseErrorOf([this] { raisePrice(); }), "database is locked");
    EXPECT_GE(std::chrono::steady_clock::now() - began, std::chrono::seconds(2)) << "the whole wait";
    EXPECT_TRUE(holder->InTransaction()) << "the lock was held all along";
    holder->ExecuteScript("COMMIT");
    EXPECT_EQ(priceOfA001(), before);
    raisePrice();
    EXPECT_EQ(priceOfA001(), before + 1) << "a save once the lock is free";
}

MOCUNA_DATABASE_TEST_SUITE(WriterContentionTest);
