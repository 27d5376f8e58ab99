// Opening a query over a large table and reading its first 50 rows, through the data layer and
// through the raw SQLite and libpq interfaces, at 10^3 and 10^6 rows. PostgreSQL runs when
// MOCUNA_TEST_PG names a server.
#include "platform/db/DbDrivers.h"
#include "platform/db/TDatabase.h"
#include "platform/db/TField.h"
#include "platform/db/TQuery.h"
#include "platform/db/TSession.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <unistd.h>

namespace {

// Rows read per open; each benchmark flags an error when a table yields fewer.
constexpr int kFirstRows = 50;
// The same statement for the data layer and both raw interfaces, so the timings compare like with
// like.
const char* const kSelect = "SELECT N, NAME FROM BIG ORDER BY N";

std::string postgresServer() {
    const char* conninfo = std::getenv("MOCUNA_TEST_PG");
    return conninfo ? conninfo : "";
}

// One database per driver and size, made at first use and dropped at exit.
class BenchDatabase {
public:
    // The process id in the name keeps concurrent runs apart; the table is filled by a recursive
    // CTE with N from 1 to rows and NAME 'row N'.
    BenchDatabase(DbDialect driver, int rows) : m_driver(driver) {
        const std::string name = "bench_" + std::to_string(getpid()) + "_" + std::to_string(rows);
        const std::string driverName(DbDriverName(driver));
        m_session.SetSessionName(driverName + "_" + std::to_string(rows));
        if (driver == DbDialect::SQLite) {
            m_path = (std::filesystem::temp_directory_path() / (name + ".db")).string();
            m_params = m_path;
        } else {
            m_schema = name;
            // Made on the admin connection to the server itself, before the session's connection
            // string, which points into the schema, is used.
            admin().ExecuteScript("CREATE SCHEMA " + m_schema);
            m_params = postgresServer() + " options='-c search_path=" + m_schema + "'";
        }
        m_session.AddAlias("big", driverName, m_params);
        // Fills the table through the alias "big", the same one the queries later use.
        m_session.OpenDatabase("big").ExecuteScript(
            "CREATE TABLE BIG (N INTEGER PRIMARY KEY, NAME VARCHAR(20));"
            "WITH RECURSIVE C(X) AS (SELECT 1 UNION ALL SELECT X + 1 FROM C WHERE X < " +
            std::to_string(rows) + ") INSERT INTO BIG SELECT X, 'row ' || X FROM C;");
    }
    // Closes the session's database before removing the SQLite file or dropping the schema; it
    // runs at exit, when the static map in database() is destroyed.
    ~BenchDatabase() {
        m_session.OpenDatabase("big").Close();
        if (m_driver == DbDialect::SQLite)
            std::filesystem::remove(m_path);
        else
            admin().ExecuteScript("DROP SCHEMA " + m_schema + " CASCADE");
    }
    TSession& Session() { return m_session; }
    const std::string& Params() const { return m_params; }

private:
    // Created lazily and only on PostgreSQL paths, then kept for the DROP SCHEMA in the
    // destructor.
    TDatabase& admin() {
        if (!m_admin) {
            m_admin = std::make_unique<TDatabase>();
            m_admin->SetDriverName(std::string(DbDriverName(DbDialect::PostgreSQL)));
            m_admin->SetConnectionString(postgresServer());
        }
        return *m_admin;
    }
    DbDialect m_driver;
    std::string m_path;
    std::string m_schema;
    std::string m_params;
    std::unique_ptr<TDatabase> m_admin;
    TSession m_session;
};

// Keyed by driver and row count, so each table is built only once per process however many
// benchmarks ask for it.
BenchDatabase* database(DbDialect driver, int rows) {
    static std::map<std::pair<DbDialect, int>, std::unique_ptr<BenchDatabase>> made;
    auto& slot = made[{driver, rows}];
    if (!slot)
        slot = std::make_unique<BenchDatabase>(driver, rows);
    return slot.get();
}

// Only PostgreSQL depends on a server; SQLite never skips here.
bool skipWithoutServer(benchmark::State& state, DbDialect driver) {
    if (driver == DbDialect::PostgreSQL && postgresServer().empty()) {
        state.SkipWithError("MOCUNA_TEST_PG is not set");
        return true;
    }
    return false;
}

// The query finds its connection by session name and the alias "big"; each iteration opens, reads
// up to 50 rows, sums N and the name lengths so the reads are not optimised away, and closes.
void queryFirstRows(benchmark::State& state, DbDialect driver) {
    if (skipWithoutServer(state, driver))
        return;
    BenchDatabase* db = database(driver, static_cast<int>(state.range(0)));
    TQuery query;
    query.SetSessionName(db->Session().SessionName());
    query.SetDatabaseName("big");
    query.SQL().Add(kSelect);
    for (auto _ : state) {
        query.Open();
        int64_t sum = 0;
        int read = 0;
        // Eof ends the loop early on a table smaller than 50 rows, which then triggers the error
        // below.
        for (; read < kFirstRows && !query.Eof(); ++read, query.Next())
            sum += query.Fields(0)->AsInteger() + static_cast<int64_t>(query.Fields(1)->AsString().size());
        benchmark::DoNotOptimize(sum);
        query.Close();
        if (read != kFirstRows)
            state.SkipWithError("fewer rows than asked for");
    }
}

// The file is opened read-only once; each iteration prepares and finalizes the statement, so
// preparation is part of the timing.
void rawSqliteFirstRows(benchmark::State& state) {
    BenchDatabase* db = database(DbDialect::SQLite, static_cast<int>(state.range(0)));
    sqlite3* handle = nullptr;
    sqlite3_open_v2(db->Params().c_str(), &handle, SQLITE_OPEN_READONLY, nullptr);
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(handle, kSelect, -1, &stmt, nullptr);
        int64_t sum = 0;
        int read = 0;
        // Stepping stops at the 50th row, so the rest of the ordered result is never read.
        for (; read < kFirstRows && sqlite3_step(stmt) == SQLITE_ROW; ++read)
            sum += sqlite3_column_int64(stmt, 0) + sqlite3_column_bytes(stmt, 1);
        benchmark::DoNotOptimize(sum);
        sqlite3_finalize(stmt);
        if (read != kFirstRows)
            state.SkipWithError("fewer rows than asked for");
    }
    sqlite3_close_v2(handle);
}

// Reads through a cursor inside a transaction, since PostgreSQL allows a cursor without WITH HOLD
// only in one; FETCH FORWARD 50 brings just the first rows instead of the whole result.
void rawPostgresFirstRows(benchmark::State& state) {
    if (skipWithoutServer(state, DbDialect::PostgreSQL))
        return;
    BenchDatabase* db = database(DbDialect::PostgreSQL, static_cast<int>(state.range(0)));
    PGconn* conn = PQconnectdb(db->Params().c_str());
    const auto run = [conn](const std::string& sql) { PQclear(PQexec(conn, sql.c_str())); };
    for (auto _ : state) {
        run("BEGIN");
        run(std::string("DECLARE C NO SCROLL CURSOR FOR ") + kSelect);
        PGresult* rows = PQexec(conn, ("FETCH FORWARD " + std::to_string(kFirstRows) + " FROM C").c_str());
        int64_t sum = 0;
        for (int i = 0; i < PQntuples(rows); ++i)
            sum += std::atoll(PQgetvalue(rows, i, 0)) + PQgetlength(rows, i, 1);
        benchmark::DoNotOptimize(sum);
        if (PQntuples(rows) != kFirstRows)
            state.SkipWithError("fewer rows than asked for");
        PQclear(rows);
        run("CLOSE C");
        run("COMMIT");
    }
    PQfinish(conn);
}

void BM_QuerySqlite(benchmark::State& state) {
    queryFirstRows(state, DbDialect::SQLite);
}
void BM_RawSqlite(benchmark::State& state) {
    rawSqliteFirstRows(state);
}
void BM_QueryPostgres(benchmark::State& state) {
    queryFirstRows(state, DbDialect::PostgreSQL);
}
void BM_RawPostgres(benchmark::State& state) {
    rawPostgresFirstRows(state);
}

// Both sizes for each benchmark; the PostgreSQL ones skip with an error when MOCUNA_TEST_PG is
// unset.
BENCHMARK(BM_QuerySqlite)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawSqlite)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QueryPostgres)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawPostgres)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

} // namespace
