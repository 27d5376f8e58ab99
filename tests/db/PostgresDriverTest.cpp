// The PostgreSQL driver's short paths: a query short last time run on a reader as a statement
// prepared there once, its rows streamed, a long one read through a server cursor opened in one
// round trip, the rest of a list that is to be read to its end fetched at once, the reader taken
// again once its query has ended (read to the end, cancelled when the cursor closes early, or rolled
// back), errors of a query that leave reader and connection usable,
// a list whose reader was closed, ended or cancelled going on from its place on a fresh reader,
// and the statements run on the connection itself prepared once per server connection, across
// rollbacks, a replaced connection, the bound of the cache and schema changes.
#include "platform/db/postgres/Connection.h"
#include "platform/db/postgres/Cursor.h"
#include "tests/db/SampleTables.h"
#include "tests/support/LocalizedNumber.h"

#include <poll.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

const std::string kInsertLine = "INSERT INTO LINE (GSDW00, DHAO00, SPDM00, DJIA00) VALUES ($1, $2, $3, $4)";
// What a reader sees: its server process, the statements prepared on it, and the documents
// committed so far.
const std::string kReaderView =
    "SELECT pg_backend_pid(), (SELECT COUNT(*) FROM pg_prepared_statements), (SELECT COUNT(*) FROM HEAD)";
const std::string kLines =
    "SELECT SPDM00, DJIA00, SL0000 FROM LINE WHERE GSDW00 = $1 AND DHAO00 = $2 ORDER BY SPDM00";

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
        const postgres::Result result = postgres::ExecOn(connection().handle(), sql, params);
        return PQgetvalue(result.get(), 0, 0);
    }

    // What a server process does now: "active", "idle", "idle in transaction", ...
    std::string activity(const std::string& process) {
        return scalar("SELECT state FROM pg_stat_activity WHERE pid = $1", {process});
    }

    std::string preparedCount() { return scalar("SELECT COUNT(*) FROM pg_prepared_statements"); }

    std::string linesOf(const std::string& company) {
        return scalar("SELECT COUNT(*) || '|' || COALESCE(SUM(DJIA00), 0) FROM LINE WHERE GSDW00 = $1",
                      {company});
    }

    // The transaction failed: its statements are refused until it is rolled back.
    void expectTransactionFailed() {
        EXPECT_EQ(EngineErrorCodeOf([&] { connection().execute(kInsertLine, {"05", 5, "Y", 2}); }), "25P02");
    }
};

TEST_P(PostgresDriverTest, ReaderServesTheNextQueryInATransactionOfItsOwn) {
    const std::string reader = readerProcess();
    EXPECT_NE(reader, std::to_string(PQbackendPID(connection().handle()))) << "read on the connection itself";

    EXPECT_EQ(connection().execute("INSERT INTO HEAD (GSDW00, DHAO00) VALUES ($1, $2)", {"03", 9}), 1);
    // The same reader, its snapshot gone with the query that took it.
    EXPECT_EQ(rows(kReaderView), std::vector<std::string>{reader + "|1|5"});
}

TEST_P(PostgresDriverTest, ReaderOfALongListIsGivenBackReadToTheEndOrLeftHalfRead) {
    const std::string reader = readerProcess();
    const std::string list = "SELECT n FROM generate_series(1, $1) AS n";
    EXPECT_EQ(rows(list, {250}).size(), 250u);
    EXPECT_EQ(readerProcess(), reader);
    {
        const auto cursor = connection().open(list, {250});
        EXPECT_EQ(read(*cursor, 50).back(), "50");
        EXPECT_EQ(activity(reader), "idle in transaction") << "read through a server cursor";
    }
    // The view was prepared at its second run; the list never.
    EXPECT_EQ(rows(kReaderView), std::vector<std::string>{reader + "|1|4"});
}

TEST_P(PostgresDriverTest, ListToBeReadToItsEndTakesTheRestInOneFetch) {
    const auto cursor = connection().open("SELECT n FROM generate_series(1, $1) AS n", {5000});
    const auto& list = dynamic_cast<const postgres::Cursor&>(*cursor);
    EXPECT_EQ(read(*cursor, 150).back(), "150");
    ASSERT_NE(list.reader(), nullptr) << "read through a server cursor, in batches";
    cursor->willReadAll();
    // The first row past the batch in hand brings every other with it, and the reader goes back.
    EXPECT_EQ(read(*cursor, 951).back(), "1101");
    EXPECT_EQ(list.reader(), nullptr);
    const std::vector<std::string> rest = read(*cursor, -1);
    EXPECT_EQ(rest.size(), 3899u);
    EXPECT_EQ(rest.back(), "5000");
}

TEST_P(PostgresDriverTest, LongListClosedEarlyIsCancelledAndItsReaderServesTheNextQuery) {
    const std::string reader = readerProcess();
    const std::string list = "SELECT n, repeat('x', 200) FROM generate_series(1, $1) AS n";
    // Sent whole before the close, or still being sent (more than the sockets hold) and cancelled.
    for (const int size : {5000, 100000}) {
        EXPECT_EQ(rows(list, {3}).size(), 3u) << "short: its next run is streamed";
        {
            const auto cursor = connection().open(list, {size});
            EXPECT_EQ(read(*cursor, 10).back().substr(0, 4), "10|x");
            EXPECT_NE(activity(reader), "idle in transaction") << size;
        }
        EXPECT_EQ(activity(reader), "idle") << size;
        EXPECT_EQ(rows("SELECT n FROM generate_series(1, $1) AS n", {3}),
                  (std::vector<std::string>{"1", "2", "3"}));
        EXPECT_EQ(readerProcess(), reader);
        // Long now: read through a server cursor.
        const auto cursor = connection().open(list, {size});
        EXPECT_EQ(read(*cursor, 10).back().substr(0, 4), "10|x");
        EXPECT_EQ(activity(reader), "idle in transaction") << size;
    }
}

TEST_P(PostgresDriverTest, ReaderEndedWhileStreamingGoesOnOnAFreshReader) {
    const std::string list = "SELECT n, repeat('x', 500) FROM generate_series(1, $1) AS n";
    EXPECT_EQ(rows(list, {3}).size(), 3u) << "short: its next run is streamed";
    const std::string reader = readerProcess();
    const auto cursor = connection().open(list, {100000});
    EXPECT_EQ(read(*cursor, 10).size(), 10u);
    EXPECT_EQ(scalar("SELECT pg_terminate_backend($1)::INTEGER", {reader}), "1");
    int read = 10;
    std::vector<Variant> row;
    while (cursor->fetch(row))
        ASSERT_EQ(row.at(0).AsInteger(), ++read) << "every row once, in order";
    EXPECT_EQ(read, 100000);
    EXPECT_NE(readerProcess(), reader) << "a fresh reader";
}

TEST_P(PostgresDriverTest, StreamTheServersStatementTimeoutCancelledGoesOn) {
    const std::string list = "SELECT n, repeat('x', 500) FROM generate_series(1, $1) AS n";
    EXPECT_EQ(rows(list, {3}).size(), 3u) << "short: its next run is streamed";
    // The administrator's timeout, set on the pooled reader's session by a statement streamed there.
    const std::string timeout = "SELECT set_config('statement_timeout', '500', false)";
    for (int run = 0; run < 2; ++run)
        EXPECT_EQ(rows(timeout), std::vector<std::string>{"500ms"});
    const auto cursor = connection().open(list, {100000});
    EXPECT_EQ(read(*cursor, 10).size(), 10u);
    // More than the sockets hold is still to come: the server waits to send it until it cancels.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    int read = 10;
    std::vector<Variant> row;
    while (cursor->fetch(row))
        ASSERT_EQ(row.at(0).AsInteger(), ++read) << "every row once, in order";
    EXPECT_EQ(read, 100000);
}

// A list whose reader was closed while idle goes on in a new snapshot: it runs again, passes over
// the rows received and finds its place by the last of them.
TEST_P(PostgresDriverTest, ParkedListGoesOnFromItsPlace) {
    struct Case {
        const char* name;
        const char* change;
        int firstAfterPlace; // the first row of the rest
        int restCount;
    };
    const Case cases[] = {
        {"unchanged", "", 1010, 150},
        {"a row added before the place", "INSERT INTO PLACE VALUES (15)", 1010, 150},
        {"a row removed before the place", "DELETE FROM PLACE WHERE N = 500", 1010, 150},
        {"the last row received removed", "DELETE FROM PLACE WHERE N = 1000", 1010, 150},
        {"a row added after the place", "INSERT INTO PLACE VALUES (1005)", 1005, 151},
    };
    for (const Case& run : cases) {
        SCOPED_TRACE(run.name);
        connection().executeScript("DROP TABLE IF EXISTS PLACE; CREATE TABLE PLACE (N INTEGER); "
                                   "INSERT INTO PLACE SELECT 10 * n FROM generate_series(1, 250) AS n");
        const auto list = connection().open("SELECT N FROM PLACE ORDER BY N", {});
        ASSERT_EQ(read(*list, 100).back(), "1000") << "a first batch read";
        auto& cursor = dynamic_cast<postgres::Cursor&>(*list);
        ASSERT_NE(cursor.reader(), nullptr);
        const std::string reader = std::to_string(PQbackendPID(cursor.reader()->conn));
        EXPECT_EQ(activity(reader), "idle in transaction");
        cursor.park();
        // The server lists the process until it has exited.
        const auto sessions = [&] {
            return scalar("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = $1", {reader});
        };
        for (int poll = 0; poll < 500 && sessions() != "0"; ++poll)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(sessions(), "0") << "the reader's session is gone";
        if (*run.change)
            connection().execute(run.change, {});
        const std::vector<std::string> rest = read(*list, -1);
        ASSERT_FALSE(rest.empty());
        EXPECT_EQ(rest.front(), std::to_string(run.firstAfterPlace));
        EXPECT_EQ(rest.back(), "2500");
        EXPECT_EQ(rest.size(), static_cast<size_t>(run.restCount));
    }
}

TEST_P(PostgresDriverTest, StreamedQueryFailingAfterSomeRowsGivesThemThenOneError) {
    const std::string divide = "SELECT 10 / (n - $1) FROM generate_series(1, 5) AS n";
    EXPECT_EQ(rows(divide, {0}), (std::vector<std::string>{"10", "5", "3", "2", "2"}));
    const std::string reader = readerProcess();
    const auto cursor = connection().open(divide, {3});
    EXPECT_EQ(read(*cursor, 2), (std::vector<std::string>{"-5", "-10"}));
    std::vector<Variant> row;
    EXPECT_EQ(EngineErrorCodeOf([&] { cursor->fetch(row); }), "22012"); // division by zero
    EXPECT_FALSE(cursor->fetch(row));
    EXPECT_EQ(readerProcess(), reader);
}

TEST_P(PostgresDriverTest, QueryReopenedIsPreparedOnceOnItsReaderAndReadsEachValue) {
    struct Case {
        std::string company;
        int document;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"01", 1, {Localized("A1|1.5|10"), Localized("A2|2.25|4")}},
        {"01", 2, {"B1|3|1", "B2||"}},
        {"02", 7, {"C1|9|9"}},
        {"01", 9, {}},
    };
    EXPECT_EQ(connection().execute(kInsertLine, {"01", 2, "B2", Variant()}), 1);
    for (int round = 0; round < 20; ++round)
        for (const Case& lines : cases)
            ASSERT_EQ(rows(kLines, {lines.company, lines.document}), lines.lines)
                << lines.company << " " << lines.document;
    const auto held =
        connection().open("SELECT COUNT(*) FROM pg_prepared_statements WHERE statement = $1", {kLines});
    EXPECT_EQ(read(*held, -1), std::vector<std::string>{"1"});
}

TEST_P(PostgresDriverTest, QueryWhoseColumnsChangedIsPreparedAnewOnItsReader) {
    const std::string select = "SELECT * FROM HEAD WHERE DHAO00 = $1";
    // The second run is prepared on the reader.
    for (int run = 0; run < 2; ++run)
        EXPECT_EQ(connection().open(select, {1})->columnCount(), 4);
    connection().executeScript("ALTER TABLE HEAD ADD COLUMN EXTRA INTEGER");
    const auto changed = connection().open(select, {1});
    EXPECT_EQ(changed->columnCount(), 5);
    EXPECT_EQ(read(*changed, -1).size(), 1u);
}

TEST_P(PostgresDriverTest, FailedOpenRaisesTheServersMessageAndLeavesReaderAndConnectionUsable) {
    struct Case {
        std::string sql;
        std::vector<Variant> params;
        std::string code;
        std::vector<Variant> succeeding; // when set, run first: the failing run is then streamed
    };
    const std::vector<Case> cases = {
        {"SELECT NOSUCH FROM HEAD", {}, "42703", {}}, // undefined column
        {"SELEC 1", {}, "42601", {}},                 // syntax error
        {"SELECT $1::INTEGER", {"x"}, "22P02", {}},   // invalid text for the type
        // Declared, then failing in the first batch.
        {"SELECT 1 / (COUNT(*) - $1) FROM HEAD", {4}, "22012", {}}, // division by zero
        {"SELECT $1::INTEGER + 1", {"x"}, "22P02", {"1"}},
        {"SELECT 2 / (COUNT(*) - $1) FROM HEAD", {4}, "22012", {0}},
    };
    const std::string reader = readerProcess();
    for (const Case& failing : cases) {
        if (!failing.succeeding.empty()) {
            EXPECT_EQ(rows(failing.sql, failing.succeeding).size(), 1u) << failing.sql;
        }
        EXPECT_EQ(EngineErrorCodeOf([&] { connection().open(failing.sql, failing.params); }), failing.code)
            << failing.sql;
        EXPECT_EQ(readerProcess(), reader) << failing.sql;
        EXPECT_EQ(connection().execute("UPDATE HEAD SET BEIZHU = $1 WHERE DHAO00 = $2", {"seen", 1}), 1);
    }
}

TEST_P(PostgresDriverTest, FailedOpenInATransactionFailsItUntilRolledBack) {
    connection().startTransaction();
    EXPECT_EQ(connection().execute(kInsertLine, {"05", 5, "X", 1}), 1);
    EXPECT_EQ(EngineErrorCodeOf([&] { connection().open("SELECT NOSUCH FROM LINE", {}); }), "42703");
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
    EXPECT_EQ(EngineErrorCodeOf([&] { connection().execute("INSERT INTO NOSUCH VALUES ($1)", {1}); }),
              "42P01"); // undefined table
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
    // Refused as a feature not supported: the cached plan must not change its result type.
    EXPECT_EQ(EngineErrorCodeOf([&] { connection().execute(select, {2}); }), "0A000");
    connection().rollback();
    EXPECT_EQ(connection().execute(select, {2}), 1);
    // A script discarded every prepared statement.
    connection().executeScript("DEALLOCATE ALL");
    EXPECT_EQ(connection().execute(select, {3}), 1);
    EXPECT_EQ(preparedCount(), "1");
}

INSTANTIATE_TEST_SUITE_P(Postgres, PostgresDriverTest, ::testing::Values(TestDriver::PostgreSQL),
                         TestDriverName);

} // namespace
