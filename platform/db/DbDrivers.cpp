/*
 * Maps driver names to dialects and back, and opens a connection by name. OpenDbConnection
 * resolves the name through FindDbDialect, which tries the name of each dialect in kDialects in
 * turn, and then builds that dialect's connection.
 */
#include "platform/db/DbDrivers.h"

#include "platform/db/postgres/Connection.h"
#include "platform/db/sqlite/Connection.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Text.h"

namespace {
// The dialects FindDbDialect searches, in order; a dialect left out here cannot be found by name.
constexpr DbDialect kDialects[] = {DbDialect::SQLite, DbDialect::PostgreSQL};
} // namespace

std::string_view DbDriverName(DbDialect dialect) {
    switch (dialect) {
    case DbDialect::SQLite:
        return "sqlite";
    case DbDialect::PostgreSQL:
        return "postgres";
    }
    return {};
}

std::optional<DbDialect> FindDbDialect(std::string_view name) {
    for (DbDialect dialect : kDialects)
        if (SameText(name, DbDriverName(dialect)))
            return dialect;
    return std::nullopt;
}

std::unique_ptr<DbConnection> OpenDbConnection(const std::string& driver, const std::string& params,
                                               DbOpenMode mode) {
    // A name that matches no dialect raises EDatabaseError before any driver is built; "SQLite"
    // still matches, since case is ignored.
    const std::optional<DbDialect> dialect = FindDbDialect(driver);
    if (!dialect)
        throw EDatabaseError(FormatMessage("Unknown database driver '%s'", driver));
    switch (*dialect) {
    case DbDialect::SQLite:
        return std::make_unique<sqlite::Connection>(params, mode);
    case DbDialect::PostgreSQL:
        return std::make_unique<postgres::Connection>(params);
    }
    return nullptr;
}
