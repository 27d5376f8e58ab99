#pragma once
// The host databases the benchmarks run on, one per driver and document count, generated once and
// kept (SQLite files in a cache folder, PostgreSQL schemas on the server) so that later runs start
// at once. Each holds the sample documents plus one company with a single 1000-line document.
#include "platform/db/DbBackend.h"
#include "platform/db/TSession.h"

#include <memory>

class TDatabase;
#include <string>

class BenchDatabase {
public:
    // The company of the 1000-line document, and that document's number.
    static constexpr const char* BigCompany = "4399";
    static constexpr double BigDocument = 8000001;
    static constexpr int BigDocumentLines = 1000;
    // The company whose generated documents the list benchmarks open (a third of the total).
    static constexpr const char* ListCompany = "4301";

    // The database of that driver and size, made on first use.
    static BenchDatabase& Get(DbDialect driver, int documents);
    // Whether the driver can run here (PostgreSQL needs MOCUNA_TEST_PG).
    static bool Available(DbDialect driver);

    DbDialect Driver() const { return m_driver; }
    // The libpq conninfo (over the bench link, see BenchLink.h) or the SQLite file name.
    const std::string& ConnectionString() const { return m_connectionString; }
    // The session whose alias "kvo" resolves to this database.
    TSession& Session() { return *m_session; }
    // Puts the first lines of the 1000-line document back as generated.
    void RestoreBigDocument(int lines = BigDocumentLines);

private:
    BenchDatabase(DbDialect driver, int documents);
    bool ready();
    void generate(int documents);

    DbDialect m_driver;
    std::string m_connectionString;
    std::unique_ptr<TSession> m_session;
    TDatabase* m_database = nullptr; // owned by the session
};
