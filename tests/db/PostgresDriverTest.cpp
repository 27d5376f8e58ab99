// The PostgreSQL driver's short paths: a cursor's reader opened in one round trip and taken again
// once its rollback is answered, errors of a declaration that leave reader and connection usable,
// and the statements run on the connection itself prepared once per server connection, across
// rollbacks, a replaced connection, the bound of the cache and schema changes.
#include "platform/db/postgres/Connection.h"
#include "tests/db/SampleTables.h"

#include <poll.h>

#include <string>
#include <vector>

namespace {

const std::string kInsertLine = "INSERT INTO LINE (GSDW00, DHAO00, SPDM00, DJIA00) VALUES ($1, $2, $3, $4)";
// What a reader sees: its server process, the cursors declared on it (the unnamed one is the
// protocol's own), and the documents committed so far.
const std::string kReaderView =
    "SELECT pg_backend_pid(), (SELECT COUNT(*) FROM pg_cursors WHERE name <> ''), "
    "(SELECT COUNT(*) FROM HEAD)";

class PostgresDriverTest : public SampleDatabaseTest {
protected:
    postgres::Connection& connection() {
        return dynamic_cast<postgres::Connection&>(Db().Database().Connection());
    }

    // The rows of a query read through a cursor, each as its values joined by "|".
    std::vector<std::string> rows(const std::string& sql, const std::vector<Variant>& params = {}) {
        return read(*connection().open(sql, params), -1);
    }

    // Up to limit rows of a cursor (all when limit < 0).
    static std::vector<std::string> read(DbCursor& cursor, int limit) {
        std::vector<std::string> result;
        std::vector<Variant> row;
        while (limit-- != 0 && cursor.fetch(row)) {
            std::string text;
            for (const Variant& value : row)
                text += (text.empty() ? "" : "|") + value.AsString();
            result.push_back(text);
        }
        return result;
    }

    // The server process of the reader a query runs on next.
    std::string readerProcess() {
        const std::string view = rows(kReaderView).at(0);
        return view.substr(0, view.find('|'));
    }

    // The first value of a statement run unprepared on the tested connection.
    std::string scalar(const std::string& sql, const std::vector<Variant>& params = {}) {
        const postgres::Result result = connection().execOn(connection().handle(), sql, params);
        return PQgetvalue(result.get(), 0, 0);
    }

    std::string preparedCount() { return scalar("SELECT COUNT(*) FROM pg_prepared_statements"); }

    std::string linesOf(const std::string& company) {
        return scalar("SELECT COUNT(*) || '|' || COALESCE(SUM(DJIA00), 0) FROM LINE WHERE GSDW00 = $1",
                      {company});
    }

    // The transaction failed: its statements are refused until it is rolled back.
    void expectTransactionFailed() {
        EXPECT_EQ(engineError([&] {
                      connection().execute(kInsertLine, {"05", 5, "Y", 2});
                  }),
                  "current transaction is aborted, commands ignored until end of transaction block");
    }

    // The engine error a driver call raises; "no error" when none.
    template <class Action> static std::string engineError(Action action) {
        try {
            action();
        } catch (const EDBEngineError& error) {
            return error.Message;
        }
        return "no error";
    }
};

TEST_P(PostgresDriverTest, ReaderServesTheNextQueryInATransactionOfItsOwn) {
    const std::string reader = readerProcess();
    EXPECT_NE(reader, std::to_string(PQbackendPID(connection().handle()))) << "read on the connection itself";

    EXPECT_EQ(connection().execute("INSERT INTO HEAD (GSDW00, DHAO00) VALUES ($1, $2)", {"03", 9}), 1);
    // The same reader, its cursor closed and its snapshot gone with the rolled back transaction.
    EXPECT_EQ(rows(kReaderView), std::vector<std::string>{reader + "|1|5"});
}

TEST_P(PostgresDriverTest, ReaderOfALongListIsGivenBackReadToTheEndOrLeftHalfRead) {
    const std::string reader = readerProcess();
    const std::string list = "SELECT n FROM generate_series(1, $1) AS n";
    EXPECT_EQ(rows(list, {250}).size(), 250u);
    EXPECT_EQ(readerProcess(), reader);
    {
        const auto cursor = connection().open(list, {250});
        EXPECT_EQ(read(*cursor, 120).back(), "120");
    }
    EXPECT_EQ(rows(kReaderView), std::vector<std::string>{reader + "|1|4"});
}

TEST_P(PostgresDriverTest, FailedOpenRaisesTheServersMessageAndLeavesReaderAndConnectionUsable) {
    struct Case {
        std::string sql;
        std::vector<Variant> params;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"SELECT NOSUCH FROM HEAD", {}, "column \"nosuch\" does not exist"},
        {"SELEC 1", {}, "syntax error at or near \"SELEC\""},
        {"SELECT $1::INTEGER", {"x"}, "invalid input syntax for type integer: \"x\""},
        // Declared, then failing in the first batch.
        {"SELECT 1 / (COUNT(*) - $1) FROM HEAD", {4}, "division by zero"},
    };
    const std::string reader = readerProcess();
    for (const Case& failing : cases) {
        EXPECT_EQ(engineError([&] { connection().open(failing.sql, failing.params); }), failing.message)
            << failing.sql;
        EXPECT_EQ(rows(kReaderView), std::vector<std::string>{reader + "|1|4"}) << failing.sql;
        EXPECT_EQ(connection().execute("UPDATE HEAD SET BEIZHU = $1 WHERE DHAO00 = $2", {"seen", 1}), 1);
    }
}

TEST_P(PostgresDriverTest, FailedOpenInATransactionFailsItUntilRolledBack) {
    connection().startTransaction();
    EXPECT_EQ(connection().execute(kInsertLine, {"05", 5, "X", 1}), 1);
    EXPECT_EQ(engineError([&] { connection().open("SELECT NOSUCH FROM LINE", {}); }),
              "column \"nosuch\" does not exist");
    expectTransactionFailed();
    connection().rollback();
    EXPECT_EQ(linesOf("05"), "0|0");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM LINE"), std::vector<std::string>{"4"});
}

TEST_P(PostgresDriverTest, RepeatedStatementIsPreparedOnceAndRunsWithEachValue) {
    for (int i = 1; i <= 50; ++i)
        ASSERT_EQ(connection().execute(kInsertLine, {"05", 5, "X" + std::to_string(i), i}), 1);
    EXPECT_EQ(connection().execute(kInsertLine, {"05", 5, Variant(), Variant()}), 1);
    EXPECT_EQ(connection().execute("UPDATE LINE SET SL0000 = $1 WHERE GSDW00 = $2", {2.5, "05"}), 51);
    connection().startTransaction();
    for (int i = 1; i <= 3; ++i) {
        const auto locked = connection().openForUpdate("SELECT DJIA00 FROM LINE WHERE SPDM00 = $1",
                                                       {"X" + std::to_string(i)});
        EXPECT_EQ(read(*locked, -1), std::vector<std::string>{std::to_string(i)});
    }
    connection().commit();
    EXPECT_EQ(preparedCount(), "3");
    EXPECT_EQ(linesOf("05"), "51|1275.0000");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM LINE WHERE SL0000 = $1 AND SPDM00 IS NULL", {2.5}),
              std::vector<std::string>{"1"});
}

TEST_P(PostgresDriverTest, CacheHoldsItsBoundGivingUpTheLeastRecentlyUsed) {
    const auto update = [](size_t i) {
        const std::string alias = "H" + std::to_string(i);
        return "UPDATE HEAD AS " + alias + " SET BEIZHU = $1 WHERE " + alias + ".DHAO00 = $2";
    };
    const size_t statements = postgres::StatementCache::kCapacity + 20;
    for (size_t i = 0; i < statements; ++i)
        ASSERT_EQ(connection().execute(update(i), {"note", 1}), 1) << i;
    EXPECT_EQ(preparedCount(), std::to_string(postgres::StatementCache::kCapacity));
    const std::string held = "SELECT COUNT(*) FROM pg_prepared_statements WHERE statement = $1";
    EXPECT_EQ(scalar(held, {update(0)}), "0");
    EXPECT_EQ(scalar(held, {update(statements - 1)}), "1");
    // The one given up runs again, prepared anew in place of the least recently used now.
    EXPECT_EQ(connection().execute(update(0), {"again", 2}), 1);
    EXPECT_EQ(scalar(held, {update(0)}), "1");
    EXPECT_EQ(scalar(held, {update(20)}), "0");
    EXPECT_EQ(preparedCount(), std::to_string(postgres::StatementCache::kCapacity));
}

TEST_P(PostgresDriverTest, StatementsArePreparedAgainOnTheConnectionThatReplacesALostOne) {
    EXPECT_EQ(connection().execute(kInsertLine, {"05", 5, "X", 1}), 1);
    const int lost = PQbackendPID(connection().handle());
    const auto administrator = Db().OpenSecondConnection();
    EXPECT_EQ(read(*administrator->Connection().open("SELECT pg_terminate_backend($1)::INTEGER", {lost}), -1),
              std::vector<std::string>{"1"});
    // Wait (bounded) until the close reaches this side.
    pollfd socket{PQsocket(connection().handle()), POLLRDHUP, 0};
    poll(&socket, 1, 10000);

    EXPECT_EQ(connection().execute(kInsertLine, {"05", 5, "Y", 2}), 1);
    EXPECT_NE(PQbackendPID(connection().handle()), lost);
    EXPECT_EQ(preparedCount(), "1");
    EXPECT_EQ(linesOf("05"), "2|3.0000");
}

TEST_P(PostgresDriverTest, StatementPreparedInARolledBackTransactionStaysPrepared) {
    connection().startTransaction();
    EXPECT_EQ(connection().execute(kInsertLine, {"05", 5, "X", 1}), 1);
    // One that fails to prepare fails the transaction as any failed statement does.
    EXPECT_EQ(engineError([&] { connection().execute("INSERT INTO NOSUCH VALUES ($1)", {1}); }),
              "relation \"nosuch\" does not exist");
    expectTransactionFailed();
    connection().rollback();
    EXPECT_EQ(linesOf("05"), "0|0");
    EXPECT_EQ(preparedCount(), "1");

    EXPECT_EQ(connection().execute(kInsertLine, {"05", 5, "Z", 3}), 1);
    connection().startTransaction();
    EXPECT_EQ(connection().execute(kInsertLine, {"05", 5, "W", 4}), 1);
    connection().commit();
    EXPECT_EQ(linesOf("05"), "2|7.0000");
    EXPECT_EQ(preparedCount(), "1");
}

TEST_P(PostgresDriverTest, StatementTheServerCanNoLongerRunAsPreparedIsPreparedAnew) {
    const std::string select = "SELECT * FROM HEAD WHERE DHAO00 = $1";
    EXPECT_EQ(connection().execute(select, {1}), 1);
    // Its result columns changed: outside a transaction it simply runs again.
    connection().executeScript("ALTER TABLE HEAD ADD COLUMN EXTRA INTEGER");
    EXPECT_EQ(connection().execute(select, {1}), 1);
    EXPECT_EQ(preparedCount(), "1");
    // Inside one the failure fails the transaction; after the rollback it runs.
    connection().executeScript("ALTER TABLE HEAD DROP COLUMN EXTRA");
    connection().startTransaction();
    EXPECT_EQ(engineError([&] { connection().execute(select, {2}); }),
              "cached plan must not change result type");
    connection().rollback();
    EXPECT_EQ(connection().execute(select, {2}), 1);
    // A script discarded every prepared statement.
    connection().executeScript("DEALLOCATE ALL");
    EXPECT_EQ(connection().execute(select, {3}), 1);
    EXPECT_EQ(preparedCount(), "1");
}

INSTANTIATE_TEST_SUITE_P(Postgres, PostgresDriverTest, ::testing::Values(TestDriver::postgres),
                         TestDriverName);

} // namespace
