// The audit function called by processes that compete for the database: two auditors audit and
// withdraw a document each, in turn and without pause, while a third process reads in long
// transactions (on a SQLite database in the rollback-journal mode such a reader keeps writers
// waiting past their busy wait). Every call an auditor saw answered happened once, every call it
// saw fail changed nothing, and no call's row stays in FUNC_MOCUNA_CALL. The same holds for an
// auditor process killed in the middle of its calls.
#include "tests/faults/SmallDocumentsFixture.h"
#include "tests/faults/StopFile.h"
#include "tests/faults/WorkerProcess.h"

#include "platform/db/TField.h"
#include "platform/db/TQuery.h"

namespace {

const char* const kAudited = "审核成功！";
const char* const kWithdrawn = "弃审成功！";

} // namespace

class AuditCallContentionTest : public SmallDocumentsTest {
protected:
    WorkerProcess* startAuditor(const std::string& number, const std::string& auditor) {
        m_auditors.push_back(std::make_unique<WorkerProcess>(
            Db(), std::vector<std::string>{"toggle", number, auditor, m_stopFile.path()}));
        return m_auditors.back().get();
    }
    void stopAuditors() { m_stopFile.stop(); }

    // What an auditor saw and what its document and the audit trail hold agree: each answered call
    // is one successful row of the trail (audit and withdrawal in turn), a failed call none, except
    // that one call in flight when the auditor was killed may have happened or not.
    void expectCallsAsSeen(const std::vector<std::string>& seen, const std::string& number,
                           const std::string& auditor, bool killed) {
        SCOPED_TRACE(auditor);
        int answered = 0;
        for (const std::string& line : seen) {
            if (line.rfind("answered ", 0) == 0) {
                EXPECT_EQ(line, std::string("answered ") + (answered % 2 == 0 ? kAudited : kWithdrawn));
                ++answered;
            } else if (line.rfind("killed", 0) != 0) {
                EXPECT_EQ(line.rfind("failed ", 0), 0u) << line;
            }
        }
        const int64_t rows = countOf("SELECT COUNT(*) FROM MOCUNA_LOG WHERE SHRY00 = :AUDITOR", auditor);
        EXPECT_EQ(countOf("SELECT COUNT(*) FROM MOCUNA_LOG WHERE SHRY00 = :AUDITOR "
                          "AND OUTCOME NOT IN ('AUDITED', 'WITHDRAWN')",
                          auditor),
                  0)
            << "no call was refused";
        if (killed)
            EXPECT_TRUE(rows == answered || rows == answered + 1)
                << rows << " rows, " << answered << " answered";
        else
            EXPECT_EQ(rows, answered);
        EXPECT_EQ(countOf("SELECT COUNT(*) FROM XSTGJFP1 WHERE GSDW00 = '01' AND DHAO00 = :DH "
                          "AND YWRQ00 IS NOT NULL",
                          number),
                  rows % 2);
        if (GetParam() == TestDriver::SQLite) {
            EXPECT_EQ(countOf("SELECT COUNT(*) FROM FUNC_MOCUNA_CALL"), 0);
        }
    }

    // The count a query with at most one text parameter answers.
    static int64_t countOf(const std::string& sql, const std::string& value = "") {
        TQuery query;
        query.SetDatabaseName("kvo");
        query.SQL().Add(sql);
        if (query.Params().Count() > 0)
            query.Params()[0].SetAsString(value);
        query.Open();
        return query.Fields(0)->AsInteger();
    }

    StopFile m_stopFile;
    std::vector<std::unique_ptr<WorkerProcess>> m_auditors;
};

TEST_P(AuditCallContentionTest, CallsOfCompetingProcessesAreAllOrNothing) {
    struct Case {
        TestDriver driver;
        const char* journalMode; // SQLite's, or none
        const char* holdMilliseconds;
        const char* holds;
    };
    const Case cases[] = {
        {TestDriver::SQLite, "delete", "2300", "1"}, // the reader outlasts the busy wait
        {TestDriver::SQLite, "wal", "300", "2"},
        {TestDriver::PostgreSQL, nullptr, "300", "2"},
    };
    int round = 0;
    for (const Case& c : cases) {
        if (c.driver != GetParam())
            continue;
        SCOPED_TRACE(c.journalMode ? c.journalMode : "postgres");
        if (c.journalMode) {
            Db().Exec(std::string("PRAGMA journal_mode = ") + c.journalMode);
            ASSERT_EQ(Db().Scalar("PRAGMA journal_mode"), c.journalMode);
        }
        const std::string first = "P" + std::to_string(++round);
        const std::string second = "Q" + std::to_string(round);

        WorkerProcess reader(Db(), {"hold-read", c.holdMilliseconds, c.holds});
        WorkerProcess* auditorOf1001 = startAuditor("1001", first);
        WorkerProcess* auditorOf1002 = startAuditor("1002", second);
        EXPECT_EQ(reader.finish(), std::vector<std::string>(std::stoul(c.holds), "held"));
        stopAuditors();
        expectCallsAsSeen(auditorOf1001->finish(), "1001", first, false);
        expectCallsAsSeen(auditorOf1002->finish(), "1002", second, false);

        m_auditors.clear();
        m_stopFile.reset();
        Db().Exec("UPDATE XSTGJFP1 SET YWRQ00 = NULL, YWRY00 = NULL, YWRYMC = NULL "
                  "WHERE GSDW00 = '01' AND DHAO00 IN (1001, 1002)");
    }
}

TEST_P(AuditCallContentionTest, AuditorKilledInTheMiddleOfItsCallsLeavesNoHalfCall) {
    if (GetParam() != TestDriver::SQLite)
        GTEST_SKIP() << "the server finishes or undoes a killed client's statement in its own time";
    for (int round = 1; round <= 3; ++round) {
        const std::string auditor = "K" + std::to_string(round);
        WorkerProcess* auditor1001 = startAuditor("1001", auditor);
        // Killed as soon as a call shows half done, or else after many calls, somewhere in one.
        while (countOf("SELECT COUNT(*) FROM FUNC_MOCUNA_CALL") == 0 &&
               countOf("SELECT COUNT(*) FROM MOCUNA_LOG WHERE SHRY00 = :AUDITOR", auditor) < 200) {
        }
        auditor1001->kill();
        expectCallsAsSeen(auditor1001->finish(), "1001", auditor, true);

        m_auditors.clear();
        Db().Exec("UPDATE XSTGJFP1 SET YWRQ00 = NULL, YWRY00 = NULL, YWRYMC = NULL "
                  "WHERE GSDW00 = '01' AND DHAO00 = 1001");
    }
}

MOCUNA_DATABASE_TEST_SUITE(AuditCallContentionTest);
