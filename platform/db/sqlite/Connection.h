#pragma once
// A connection to a SQLite database file. Prepared statements are kept by their text and reused;
// decode is registered on the connection.
#include "platform/db/DbBackend.h"

#include <sqlite3.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace sqlite {

class Connection : public DbConnection {
public:
    // A prepared statement lent by the connection, given back (reset) when it goes.
    class Statement {
    public:
        Statement(Connection& connection, const std::string& sql);
        ~Statement();
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;
        sqlite3_stmt* handle() const { return m_stmt; }
        void bind(const std::vector<Variant>& params);
        // Steps once: true with a row, false when done; raises the engine's error.
        bool step();

    private:
        Connection& m_connection;
        std::vector<sqlite3_stmt*>& m_idle; // where it goes back to
        sqlite3_stmt* m_stmt = nullptr;
    };

    Connection(const std::string& path, DbOpenMode mode);
    ~Connection() override;

    std::string placeholder(int index) const override;
    std::unique_ptr<DbCursor> open(const std::string& sql, const std::vector<Variant>& params) override;
    std::unique_ptr<DbCursor> openForUpdate(const std::string& sql,
                                            const std::vector<Variant>& params) override;
    int64_t execute(const std::string& sql, const std::vector<Variant>& params) override;
    void executeScript(const std::string& script) override;
    void callRoutine(const std::string& name, std::vector<DbRoutineArg>& args) override;
    bool inTransaction() const override;
    void startTransaction() override;
    void commit() override;
    void rollback() override;

    // Raises EDBEngineError with the connection's last error message.
    [[noreturn]] void raiseError() const;

private:
    // The idle statements of a text (their list lives as long as the connection), and one of them,
    // prepared when none is idle.
    std::vector<sqlite3_stmt*>& idleOf(const std::string& sql) { return m_idle[sql]; }
    sqlite3_stmt* acquire(const std::string& sql, std::vector<sqlite3_stmt*>& idle);
    static void release(std::vector<sqlite3_stmt*>& idle, sqlite3_stmt* stmt);

    sqlite3* m_db = nullptr;
    std::unordered_map<std::string, std::vector<sqlite3_stmt*>> m_idle;
};

} // namespace sqlite
