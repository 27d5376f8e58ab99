/*
 * Makes the host's TSession, whose alias "kvo" names either a SQLite file or a PostgreSQL
 * database, after ensuring that database holds the host schema and sample data. For SQLite, the
 * file's existence is the test; for PostgreSQL, a query for one document table is. Each path opens
 * its own TDatabase only to check or create, and closes it before the session is made. The
 * returned session therefore holds only the alias and no open connection of its own.
 */
#include "host/KvoSession.h"

#include "platform/db/DbBackend.h"
#include "platform/db/DbDrivers.h"
#include "platform/db/TDatabase.h"
#include "platform/db/TSession.h"
#include "platform/rtl/Exceptions.h"
#include "sql/HostDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The alias the audit library looks up in the session.
const std::string AliasName = "kvo";

std::unique_ptr<TSession> sessionWithAlias(DbDialect dialect, const std::string& params) {
    auto session = std::make_unique<TSession>(nullptr, "kvo-host");
    session->AddAlias(AliasName, std::string(DbDriverName(dialect)), params);
    return session;
}

void createWithSampleData(TDatabase& database) {
    // Schema first, because the sample rows need its tables.
    CreateHostDatabase(database);
    FillSampleData(database);
}

// Looks only in the current schema, so a table of that name in another schema does not count.
// fetch returning a row means the table is present.
bool hasDocumentTables(TDatabase& database) {
    DbConnection& connection = database.Connection();
    std::unique_ptr<DbCursor> cursor = connection.open(
        "SELECT 1 FROM information_schema.tables WHERE table_schema = current_schema() AND table_name = " +
            connection.placeholder(1),
        {Variant("xstgjfp1")});
    std::vector<Variant> row;
    return cursor->fetch(row);
}

} // namespace

std::unique_ptr<TSession> KvoSession::OnSqliteFile(const std::string& path) {
    // An existing file is taken as ready and is not checked for tables.
    if (!QFileInfo::exists(QString::fromStdString(path))) {
        // Made under another name and renamed when complete, so a failed first run leaves no
        // half-made database for the next run to trust.
        const QString partial = QString::fromStdString(path) + ".part";
        // A .part left by an earlier failed run is removed so creation starts from nothing. mkpath
        // makes the data folder on a first run.
        QFile::remove(partial);
        QDir().mkpath(QFileInfo(partial).absolutePath());
        try {
            TDatabase database;
            database.SetDriverName(std::string(DbDriverName(DbDialect::SQLite)));
            database.SetConnectionString(partial.toStdString());
            database.SetOpenMode(DbOpenMode::CreateIfMissing);
            database.Open();
            createWithSampleData(database);
            database.Close();
        } catch (...) {
            QFile::remove(partial);
            throw;
        }
        QFile made(partial);
        // A failed rename also deletes the part file, and the error names the destination and Qt's
        // reason.
        if (!made.rename(QString::fromStdString(path))) {
            const std::string reason = made.errorString().toStdString();
            made.remove();
            throw Exception("Cannot put the new database in place as " + path + ": " + reason);
        }
    }
    return sessionWithAlias(DbDialect::SQLite, path);
}

std::unique_ptr<TSession> KvoSession::OnPostgres(const std::string& conninfo) {
    TDatabase database;
    database.SetDriverName(std::string(DbDriverName(DbDialect::PostgreSQL)));
    database.SetConnectionString(conninfo);
    database.Open();
    // A server database lacking the document table gets the schema and sample data; one that has
    // it is used as is.
    if (!hasDocumentTables(database))
        createWithSampleData(database);
    database.Close();
    return sessionWithAlias(DbDialect::PostgreSQL, conninfo);
}

std::string KvoSession::DefaultSqlitePath() {
    // AppDataLocation is built from the application name, so main must set that name before
    // calling this.
    return (QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/kvo.db"))
        .toStdString();
}
