#pragma once
// A throwaway database for tests, on either driver: a SQLite file in a temporary folder, or a
// schema of its own on the PostgreSQL server named by MOCUNA_TEST_PG (dropped at the end). It
// comes with a session whose alias "kvo" resolves to it and which is the default session while the
// fixture lives.
#include "platform/db/DbBackend.h"
#include "platform/db/TDatabase.h"
#include "platform/db/TSession.h"
#include "platform/db/Variant.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A test database runs on one of the drivers, named by the dialect it speaks.
using TestDriver = DbDialect;

class TestDatabase {
public:
    explicit TestDatabase(TestDriver driver);
    // Closes the connection, removes the file or drops the schema, restores the default session.
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    TestDriver Driver() const { return m_driver; }
    // The driver's name, as databases and aliases give it.
    std::string DriverName() const;
    // The file path or connection string, for other processes to connect with.
    const std::string& ConnectionString() const { return m_connectionString; }
    // The connection the session resolves "kvo" to.
    TDatabase& Database() { return *m_database; }
    TSession& Session() { return *m_session; }
    // Runs a script of several statements on the database.
    void Exec(const std::string& script);
    // The column type that holds date-times: DATE in SQLite, TIMESTAMP in PostgreSQL.
    std::string DateTimeType() const;
    // The first column of the first row of a query, as text ("" for NULL or no row).
    std::string Scalar(const std::string& sql);
    // A further connection to the same database (for checks from outside the tested connection).
    std::unique_ptr<TDatabase> OpenSecondConnection() const;

    // Whether the driver can run here (PostgreSQL needs MOCUNA_TEST_PG).
    static bool Available(TestDriver driver);

private:
    TestDriver m_driver;
    std::string m_connectionString;
    std::string m_folder;
    std::string m_schema;
    std::unique_ptr<TSession> m_session;
    TDatabase* m_database = nullptr;
};

// The drivers to run database tests on: SQLite, and PostgreSQL (skipped when unavailable).
std::vector<TestDriver> TestDrivers();
// The driver's name, for parameterised test names.
std::string TestDriverName(const ::testing::TestParamInfo<TestDriver>& info);

// A test over every driver: SetUp makes the database (skipping PostgreSQL when MOCUNA_TEST_PG is
// unset, failing instead when MOCUNA_REQUIRE_PG=1).
class DatabaseTest : public ::testing::TestWithParam<TestDriver> {
protected:
    void SetUp() override;
    void TearDown() override;
    TestDatabase& Db() { return *m_db; }
    // The first value of the first row of a statement run on the database, or null.
    static Variant lookup(const std::string& sql);

private:
    std::unique_ptr<TestDatabase> m_db;
};

// Runs the tests of a DatabaseTest subclass on every driver.
#define MOCUNA_DATABASE_TEST_SUITE(Suite)                                                                    \
    INSTANTIATE_TEST_SUITE_P(Drivers, Suite, ::testing::ValuesIn(TestDrivers()), TestDriverName)
