/*
 * Creates an isolated database per test and removes it afterwards. On SQLite it is a file in a
 * fresh temporary folder. On PostgreSQL it is a schema named from the process id and a counter,
 * reached by adding a search_path option to the server's connection string. The constructor
 * registers alias "kvo" in a new session, opens a database created with that session and makes the
 * session the default, so TQuery objects naming "kvo", as lookup does, reach it. DatabaseTest
 * builds one per parameterised test.
 */
#include "tests/support/TestDatabase.h"

#include "platform/db/TField.h"
#include "platform/db/TQuery.h"

#include "platform/db/DbDrivers.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

std::string postgresServer() {
    const char* conninfo = std::getenv("MOCUNA_TEST_PG");
    return conninfo ? conninfo : "";
}

std::string uniqueSuffix() {
    static std::atomic<int> serial{0};
    // The process id plus a per-process counter keeps names apart between concurrent test
    // processes and between fixtures in one process, for example "4242_3".
    return std::to_string(getpid()) + "_" + std::to_string(++serial);
}

std::unique_ptr<TDatabase> connect(DbDialect dialect, const std::string& params) {
    auto database = std::make_unique<TDatabase>();
    database->SetDriverName(std::string(DbDriverName(dialect)));
    database->SetConnectionString(params);
    database->Open();
    return database;
}

} // namespace

TestDatabase::TestDatabase(TestDriver driver) : m_driver(driver) {
    const std::string suffix = uniqueSuffix();
    if (driver == TestDriver::SQLite) {
        // mkdtemp replaces the trailing XXXXXX in place in the string's buffer, so folder holds
        // the created path afterwards.
        std::string folder = (std::filesystem::temp_directory_path() / "mocuna-db-XXXXXX").string();
        if (!mkdtemp(folder.data()))
            throw std::runtime_error("cannot make a temporary folder");
        m_folder = folder;
        m_connectionString = m_folder + "/kvo.db";
    } else {
        m_schema = "mocuna_test_" + suffix;
        connect(DbDialect::PostgreSQL, postgresServer())->ExecuteScript("CREATE SCHEMA " + m_schema);
        // Every connection opened with this string defaults to the test schema, for example
        // options='-c search_path=mocuna_test_4242_1'.
        m_connectionString = postgresServer() + " options='-c search_path=" + m_schema + "'";
    }
    m_session = std::make_unique<TSession>(nullptr, "Test_" + suffix);
    m_session->AddAlias("kvo", DriverName(), m_connectionString);
    m_database = new TDatabase(m_session.get());
    m_database->SetDatabaseName("kvo");
    m_database->SetDriverName(DriverName());
    m_database->SetConnectionString(m_connectionString);
    m_database->SetOpenMode(DbOpenMode::CreateIfMissing);
    m_database->Open();
    SetDefaultSession(m_session.get());
}

TestDatabase::~TestDatabase() {
    // The default session is cleared before the session is freed, so it never points at a freed
    // object.
    SetDefaultSession(nullptr);
    m_session.reset();
    if (m_driver == TestDriver::SQLite) {
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(m_folder, ignored);
    } else {
        try {
            connect(DbDialect::PostgreSQL, postgresServer())
                ->ExecuteScript("DROP SCHEMA " + m_schema + " CASCADE");
        } catch (const std::exception&) {
            // The server went away: the throwaway cluster goes with it.
        }
    }
}

std::string TestDatabase::DriverName() const {
    return std::string(DbDriverName(m_driver));
}

void TestDatabase::Exec(const std::string& script) {
    m_database->ExecuteScript(script);
}

std::string TestDatabase::DateTimeType() const {
    return m_driver == TestDriver::SQLite ? "DATE" : "TIMESTAMP";
}

std::string TestDatabase::Scalar(const std::string& sql) {
    const auto cursor = m_database->Connection().open(sql, {});
    std::vector<Variant> row;
    return cursor->fetch(row) && !row.empty() ? row[0].AsString() : std::string();
}

std::unique_ptr<TDatabase> TestDatabase::OpenSecondConnection() const {
    return connect(m_driver, m_connectionString);
}

bool TestDatabase::Available(TestDriver driver) {
    return driver == TestDriver::SQLite || !postgresServer().empty();
}

std::vector<TestDriver> TestDrivers() {
    return {TestDriver::SQLite, TestDriver::PostgreSQL};
}

std::string TestDriverName(const ::testing::TestParamInfo<TestDriver>& info) {
    return std::string(DbDriverName(info.param));
}

void DatabaseTest::SetUp() {
    if (!TestDatabase::Available(GetParam())) {
        const char* require = std::getenv("MOCUNA_REQUIRE_PG");
        if (require && std::string(require) == "1")
            FAIL() << "MOCUNA_REQUIRE_PG=1 but MOCUNA_TEST_PG names no PostgreSQL server";
        // GTEST_SKIP also returns and leaves m_db null, so subclasses must check IsSkipped before
        // calling Db().
        GTEST_SKIP() << "MOCUNA_TEST_PG is not set";
    }
    m_db = std::make_unique<TestDatabase>(GetParam());
}

void DatabaseTest::TearDown() {
    m_db.reset();
}

Variant DatabaseTest::lookup(const std::string& sql) {
    TQuery query;
    query.SetDatabaseName("kvo");
    query.SQL().Add(sql);
    query.Open();
    // No row yields a default-constructed Variant.
    return query.IsEmpty() ? Variant() : query.Fields(0)->Value();
}
