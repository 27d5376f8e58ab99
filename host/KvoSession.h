#pragma once
// The host's database session: its alias "kvo" names the database the audit library works on, a SQLite
// file or a PostgreSQL server, made ready with the schema and sample data when it has none.
#include <memory>
#include <string>

class TSession;

class KvoSession {
public:
    // The SQLite file at path, made with the schema and sample data when it does not exist yet.
    static std::unique_ptr<TSession> OnSqliteFile(const std::string& path);
    // The PostgreSQL database of a libpq connection string; schema and sample data made when missing.
    static std::unique_ptr<TSession> OnPostgres(const std::string& conninfo);
    // kvo.db in the user's data folder for this program.
    static std::string DefaultSqlitePath();
};
