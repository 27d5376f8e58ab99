/*
 * Builds the host database and its sample data by running SQL files built into the program, with
 * the files chosen by the dialect of the connection's driver. Each entry point runs its files
 * inside one TransactionScope and reaches its commit only after the last file has run. A file
 * missing from the built-in texts raises EDatabaseError.
 */
#include "sql/HostDatabase.h"

#include "platform/db/DbBackend.h"
#include "platform/db/TDatabase.h"
#include "platform/db/TransactionScope.h"
#include "platform/rtl/Exceptions.h"
#include "sql/HostSqlText.h"

#include <string>
#include <vector>

namespace {

// The SQL files of one database dialect.
struct Dialect {
    std::string settings;            // what the file keeps outside transactions, or none
    std::vector<std::string> schema; // tables, decode, the outcomes and FUNC_MOCUNA, in order
    std::string calendar;            // the working days of the sample documents
};

const Dialect& dialectOf(TDatabase& database) {
    static const Dialect sqlite{"sqlite/journal.sql",
                                {"sqlite/tables.sql", "common/outcomes.sql", "sqlite/mocuna.sql"},
                                "sqlite/sample-calendar.sql"};
    static const Dialect postgres{
        "",
        {"postgres/tables.sql", "postgres/decode.sql", "common/outcomes.sql", "postgres/mocuna.sql"},
        "postgres/sample-calendar.sql"};
    // Any dialect other than SQLite gets the PostgreSQL files.
    return database.Connection().dialect() == DbDialect::SQLite ? sqlite : postgres;
}

void runFile(TDatabase& database, const std::string& name) {
    const std::string_view text = HostSqlText(name);
    // An empty text counts as a file that was not built in.
    if (text.empty())
        throw EDatabaseError("Host database file '" + name + "' is not built in");
    database.ExecuteScript(std::string(text));
}

} // namespace

void CreateHostDatabase(TDatabase& database) {
    const Dialect& dialect = dialectOf(database);
    // Runs before the transaction opens, and is skipped when the caller already holds a
    // transaction.
    if (!dialect.settings.empty() && !database.InTransaction())
        runFile(database, dialect.settings);
    TransactionScope transaction(database.Connection());
    for (const std::string& file : dialect.schema)
        runFile(database, file);
    transaction.commit();
}

void FillSampleData(TDatabase& database, const SampleDataOptions& options) {
    // Both ranges are checked before any SQL runs, so bad options run nothing against the
    // database.
    if (options.documents < 0 || options.documents > HostSample::MaxGeneratedDocuments)
        throw EDatabaseError("Sample documents must be 0 to " +
                             std::to_string(HostSample::MaxGeneratedDocuments));
    if (options.linesPerDocument < 1 || options.linesPerDocument > HostSample::ItemCount)
        throw EDatabaseError("Sample lines per document must be 1 to " +
                             std::to_string(HostSample::ItemCount));

    const Dialect& dialect = dialectOf(database);
    TransactionScope transaction(database.Connection());
    // The catalogue and calendar come first. The size row then goes in before the documents file,
    // all inside the one transaction.
    runFile(database, "common/sample-catalogue.sql");
    runFile(database, dialect.calendar);
    TParams size;
    size.CreateParam(ftInteger, "DOCS").SetAsInteger(options.documents);
    size.CreateParam(ftInteger, "LINES").SetAsInteger(options.linesPerDocument);
    // FIRST_DH is HostSample::FirstGeneratedNumber, 1000001, the number of the first generated
    // document.
    size.CreateParam(ftInteger, "FIRST_DH").SetAsInteger(HostSample::FirstGeneratedNumber);
    database.ExecSQL("INSERT INTO SAMPLE_SIZE (DOCS, LINES, FIRST_DH) VALUES (:DOCS, :LINES, :FIRST_DH)",
                     size);
    runFile(database, "common/sample-documents.sql");
    transaction.commit();
}
