// The PostgreSQL sessions that read a half-read document list, as a database administrator sees
// them: a list left idle holds no transaction, snapshot or session while nobody reads it, whether the
// driver's idle time or the administrator's idle-in-transaction timeout ends its reader, and scrolling
// afterwards reads on from where it stopped with no error; a reader's statement cannot write.
#include "tests/faults/FaultFixture.h"

#include "platform/db/TQuery.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/DatabaseErrors.h"

#include <QTest>

#include <cstdlib>

class ReaderSessionTest : public FaultTest {
protected:
    void SetUp() override {
        if (GetParam() != TestDriver::PostgreSQL)
            GTEST_SKIP() << "reader sessions are PostgreSQL's";
        FaultTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_administrator = Db().OpenSecondConnection();
        const std::string schema = Db().Scalar("SELECT current_schema()");
        m_role = schema + "_auditor";
        m_administrator->ExecuteScript("CREATE ROLE " + m_role + " LOGIN; GRANT USAGE ON SCHEMA " + schema +
                                       " TO " + m_role + "; GRANT ALL ON ALL TABLES IN SCHEMA " + schema +
                                       " TO " + m_role);
        // A list longer than the first batch, so that a screenful leaves rows on the server.
        Db().Exec("INSERT INTO XSTGJFP1 (GSDW00, DHAO00, CKRQ00) "
                  "SELECT '01', 2000 + n, TIMESTAMP '2001-01-01' FROM generate_series(1, 300) AS n");
    }
    void TearDown() override {
        unsetenv("MOCUNA_PG_READER_IDLE");
        FaultTest::TearDown();
        if (m_administrator)
            m_administrator->ExecuteScript("DROP ROLE IF EXISTS " + m_role);
        m_administrator.reset();
    }
    // The window's database connects as the test role, with a setting the administrator gave it.
    void connectAsAuditor(const std::string& roleSetting) {
        if (!roleSetting.empty())
            m_administrator->ExecuteScript("ALTER ROLE " + m_role + " SET " + roleSetting);
        TDatabase& database = Db().Database();
        const std::string conninfo = database.ConnectionString();
        database.Close();
        database.SetConnectionString(conninfo + " user=" + m_role);
        database.Open();
    }
    // Sessions of the test role in a transaction or holding a snapshot.
    std::string heldByAuditor() {
        const auto cursor = m_administrator->Connection().open(
            "SELECT COUNT(*) FROM pg_stat_activity WHERE usename = $1 "
            "AND (state = 'idle in transaction' OR backend_xmin IS NOT NULL)",
            {Variant(m_role)});
        std::vector<Variant> row;
        cursor->fetch(row);
        return row.at(0).AsString();
    }
    // Shows a screenful of the list, waits until no session of ours holds anything on the server,
    // then reads the list to its end.
    void readOnAfterTheReaderWasLetGo() {
        showWindow("01");
        ASSERT_FALSE(dm->qry_xstgjfp1->AllFetched());
        EXPECT_TRUE(QTest::qWaitFor([this] { return heldByAuditor() == "0"; }, 10000))
            << "a reader still holds a transaction or snapshot";
        scrollDocumentsToTheEnd();
        EXPECT_EQ(boxTexts().join(" | ").toStdString(), "");
        EXPECT_TRUE(dm->qry_xstgjfp1->AllFetched());
        EXPECT_EQ(documentNumbers(), freshDocumentNumbers()) << "every document once, in order";
    }

    std::unique_ptr<TDatabase> m_administrator;
    std::string m_role;
};

TEST_P(ReaderSessionTest, ServersIdleInTransactionTimeoutEndsTheReaderAndTheListReadsOn) {
    connectAsAuditor("idle_in_transaction_session_timeout = '1s'");
    readOnAfterTheReaderWasLetGo();
}

TEST_P(ReaderSessionTest, DriversIdleTimeClosesTheReaderAndTheListReadsOn) {
    setenv("MOCUNA_PG_READER_IDLE", "0.2", 1);
    connectAsAuditor("");
    readOnAfterTheReaderWasLetGo();
}

TEST_P(ReaderSessionTest, ReadersStatementThatWritesFailsAsReadOnly) {
    Db().Exec("CREATE TABLE WRITTEN (N INTEGER); "
              "CREATE FUNCTION write_when(n INTEGER) RETURNS INTEGER LANGUAGE plpgsql AS "
              "$$ BEGIN IF n > 0 THEN INSERT INTO WRITTEN VALUES (n); END IF; RETURN n; END $$");
    const auto open = [](const std::string& sql, int n) {
        TQuery query;
        query.SetDatabaseName("kvo");
        query.SQL().Add(sql);
        query.ParamByName("N").SetAsInteger(n);
        return EngineErrorCodeOf([&query] {
            query.Open();
            query.FetchAll();
        });
    };
    struct Case {
        const char* name;
        std::string sql;
        bool readShortFirst; // a short run first, so that the writing one streams on a prepared statement
    };
    const Case cases[] = {
        {"through a server cursor", "SELECT write_when(:N) AS W FROM XSTGJFP1", false},
        {"streamed", "SELECT write_when(:N) AS W", true},
    };
    for (const Case& run : cases) {
        SCOPED_TRACE(run.name);
        if (run.readShortFirst) {
            EXPECT_EQ(open(run.sql, 0), "no error");
        }
        EXPECT_EQ(open(run.sql, 1), "25006"); // a write in a read-only transaction
        EXPECT_EQ(lookup("SELECT COUNT(*) FROM WRITTEN").AsInteger(), 0);
    }
}

MOCUNA_DATABASE_TEST_SUITE(ReaderSessionTest);
