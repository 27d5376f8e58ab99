#pragma once
// A connection to a SQLite database file. Prepared statements are kept by their text and reused,
// at most kIdleKept of them idle, those of the least recently used text finalized first; decode is
// registered on the connection.
#include "platform/db/DbBackend.h"

#include <sqlite3.h>

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

namespace sqlite {

class Connection : public DbConnection {
    struct IdleStatements;

public:
    static constexpr std::size_t kIdleKept = 100;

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
        IdleStatements& m_idle; // where it goes back to
        sqlite3_stmt* m_stmt = nullptr;
    };

    explicit Connection(const std::string& path);
    ~Connection() override;

    DbDialect dialect() const override { return DbDialect::sqlite; }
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

    // Raises EDBEngineError with the connection's last error, which statement met.
    [[noreturn]] void raiseError(const std::string& statement) const;
    sqlite3* handle() const { return m_db; }

private:
    // The idle statements of one text, and how many of it are lent out.
    struct IdleStatements {
        std::vector<sqlite3_stmt*> statements;
        int lent = 0;
        const std::string* sql = nullptr;          // its key
        std::list<IdleStatements*>::iterator used; // its place in m_byUse while it holds any
    };

    // The idle statements of a text (kept while any is idle or lent), and one of them, prepared when
    // none is idle.
    IdleStatements& idleOf(const std::string& sql);
    sqlite3_stmt* acquire(IdleStatements& idle);
    // Takes a statement back, finalizing the least recently used ones past the bound.
    void release(IdleStatements& idle, sqlite3_stmt* stmt);
    void forgetWhenUnused(IdleStatements& idle);

    sqlite3* m_db = nullptr;
    std::unordered_map<std::string, IdleStatements> m_idle;
    std::list<IdleStatements*> m_byUse; // the texts with idle statements, most recently used first
    std::size_t m_idleCount = 0;
};

} // namespace sqlite
