/*
 * Makes and reuses the benchmark host databases: Get keeps one BenchDatabase per driver and
 * document count for the process, and its constructor picks a SQLite file in the cache folder or a
 * PostgreSQL schema, generates the sample only when the BENCH_READY table is missing, then opens
 * the session's "kvo" database on it. BENCH_READY is created by the last statement of
 * kBigDocument, so a run interrupted before that leaves the database unready, and the next run
 * drops it and builds it again. RestoreBigDocument rewrites the big document's lines on the
 * session's own connection.
 */
#include "bench/BenchDatabase.h"

#include "bench/BenchLink.h"
#include "platform/db/DbDrivers.h"
#include "platform/db/TDatabase.h"
#include "platform/db/TQuery.h"
#include "sql/HostDatabase.h"

#include <cstdlib>
#include <filesystem>
#include <map>

namespace {

// Unset gives an empty string, which Available reads as PostgreSQL being unavailable.
std::string postgresServer() {
    const char* conninfo = std::getenv("MOCUNA_TEST_PG");
    return conninfo ? conninfo : "";
}

// MOCUNA_BENCH_CACHE wins over XDG_CACHE_HOME, which wins over HOME's .cache; with no HOME the
// folder becomes /tmp/.cache/mocuna-bench.
std::filesystem::path cacheFolder() {
    if (const char* folder = std::getenv("MOCUNA_BENCH_CACHE"))
        return folder;
    if (const char* cache = std::getenv("XDG_CACHE_HOME"))
        return std::filesystem::path(cache) / "mocuna-bench";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : "/tmp") / ".cache" / "mocuna-bench";
}

// The first `count` lines of the 1000-line document: item codes 20000001 and up, prices and
// quantities that vary.
std::string bigLines(int count) {
    // The recursive CTE yields X from 1 to count, one row per line; for X = 8 the generated values
    // are code 20000008, then 10 + 1 = 11, 1 + 3 = 4, 11 * 4 = 44 and 44 * 0.17 = 7.48.
    return "INSERT INTO XSTGJFP2 (GSDW00, DHAO00, SPDM00, SPMC00, DJIA00, SL0000, JE0000, SE0000) "
           "WITH RECURSIVE C(X) AS (SELECT 1 UNION ALL SELECT X + 1 FROM C WHERE X < " +
           std::to_string(count) +
           ") SELECT '4399', 8000001, '' || (20000000 + X), 'item ' || X, 10 + X % 7, 1 + X % 5, "
           "(10 + X % 7) * (1 + X % 5), (10 + X % 7) * (1 + X % 5) * 0.17 FROM C;";
}

// Runs after FillSampleData: one company, items with codes 20000001 to 20001000, the header of
// document 8000001 and its lines; BENCH_READY comes last, so its presence marks a finished
// generation.
const std::string kBigDocument =
    "INSERT INTO XTTGSSZ0 (GSDM00, GSJC00, GSMC00, ZBDM00) VALUES ('4399', 'bench', 'bench company', '43');"
    "INSERT INTO GSTJYGL1 (SPDM00, SPMC00, JLDW00, PFJ000) "
    "WITH RECURSIVE C(X) AS (SELECT 1 UNION ALL SELECT X + 1 FROM C WHERE X < 1000) "
    "SELECT '' || (20000000 + X), 'item ' || X, 'box', 10 FROM C;"
    "INSERT INTO XSTGJFP1 (GSDW00, DHAO00, CKRQ00, CKRY00, CKRYMC, DWDM00, DWMC00, GJBJ00, FPHAO0, ZZSL00) "
    "VALUES ('4399', 8000001, '2026-01-05 10:00:00', 'C01', 'maker', 'S01', 'supplier', 'ZM', 'F1', 17);" +
    bigLines(BenchDatabase::BigDocumentLines) + "CREATE TABLE BENCH_READY (N INTEGER);";

// A standalone connection owned by the caller and tied to no session; CreateIfMissing lets it make
// the SQLite file, so generation can run before the session exists.
std::unique_ptr<TDatabase> connect(DbDialect driver, const std::string& params) {
    auto database = std::make_unique<TDatabase>();
    database->SetDriverName(std::string(DbDriverName(driver)));
    database->SetConnectionString(params);
    database->SetOpenMode(DbOpenMode::CreateIfMissing);
    database->Open();
    return database;
}

} // namespace

// The map is function-static, so each (driver, documents) pair is built once and lives until the
// process exits; the private constructor is why reset(new ...) is used instead of make_unique.
BenchDatabase& BenchDatabase::Get(DbDialect driver, int documents) {
    static std::map<std::pair<DbDialect, int>, std::unique_ptr<BenchDatabase>> made;
    auto& slot = made[{driver, documents}];
    if (!slot)
        slot.reset(new BenchDatabase(driver, documents));
    return *slot;
}

bool BenchDatabase::Available(DbDialect driver) {
    return driver == DbDialect::SQLite || !postgresServer().empty();
}

BenchDatabase::BenchDatabase(DbDialect driver, int documents) : m_driver(driver) {
    const std::string name = "mocuna_bench_" + std::to_string(documents);
    const std::string driverName(DbDriverName(driver));
    if (driver == DbDialect::SQLite) {
        std::filesystem::create_directories(cacheFolder());
        m_connectionString = (cacheFolder() / (name + ".db")).string();
    } else {
        // Connects to the server itself, without search_path, so the schema exists before any
        // connection is pointed into it.
        connect(DbDialect::PostgreSQL, postgresServer())
            ->ExecuteScript("CREATE SCHEMA IF NOT EXISTS " + name);
        // libpq's options keyword sets search_path, so unqualified table names resolve inside this
        // size's schema.
        m_connectionString = postgresServer() + " options='-c search_path=" + name + "'";
    }
    // ready and generate both use the direct connection string, since it is rewritten for the
    // bench link only afterwards.
    if (!ready())
        generate(documents);
    // The sample is made on the server's own link; the scenarios run on the bench link.
    if (driver == DbDialect::PostgreSQL)
        m_connectionString = BenchLink::Through(m_connectionString);
    m_session = std::make_unique<TSession>(nullptr, "Bench_" + driverName + "_" + std::to_string(documents));
    m_session->AddAlias("kvo", driverName, m_connectionString);
    // The TDatabase is handed the session and is not deleted here; the header marks it as owned by
    // the session.
    m_database = new TDatabase(m_session.get());
    m_database->SetDatabaseName("kvo");
    m_database->SetDriverName(driverName);
    m_database->SetConnectionString(m_connectionString);
    m_database->Open();
    // An interrupted earlier run may have left its changes behind.
    RestoreBigDocument();
}

// True only when the query on BENCH_READY runs; any exception, such as a missing table, counts as
// not ready, and a missing SQLite file is created empty by connect and so also fails on the table.
bool BenchDatabase::ready() {
    auto database = connect(m_driver, m_connectionString);
    try {
        database->ExecuteScript("SELECT N FROM BENCH_READY");
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void BenchDatabase::generate(int documents) {
    // A half-made database of an interrupted run is dropped and made again.
    if (m_driver == DbDialect::SQLite) {
        // Still the plain file path here, because the constructor rewrites the string only for
        // PostgreSQL and only after generation.
        std::filesystem::remove(m_connectionString);
    } else {
        const std::string schema = "mocuna_bench_" + std::to_string(documents);
        // No IF EXISTS is needed: the constructor has just created this schema.
        connect(DbDialect::PostgreSQL, postgresServer())
            ->ExecuteScript("DROP SCHEMA " + schema + " CASCADE; CREATE SCHEMA " + schema);
    }
    // CreateHostDatabase has to run before FillSampleData and kBigDocument, which both insert into
    // its tables.
    auto database = connect(m_driver, m_connectionString);
    CreateHostDatabase(*database);
    FillSampleData(*database, {.documents = documents});
    database->ExecuteScript(kBigDocument);
    // Refreshes planner statistics after the bulk inserts.
    database->ExecuteScript("ANALYZE");
}

void BenchDatabase::RestoreBigDocument(int lines) {
    // On the session's own connection: SQLite refuses a second connection's write while the
    // document list still reads.
    m_database->ExecuteScript("DELETE FROM XSTGJFP2 WHERE GSDW00 = '4399' AND SPDM00 <= '" +
                              std::to_string(20000000 + lines) + "';" + bigLines(lines));
}
