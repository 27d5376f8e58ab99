#pragma once
// A connection to a SQLite database file. Prepared statements are kept by their text and reused,
// at most kIdleKept of them idle, those of the least recently used text finalized first; decode is
// registered on the connection.
#include "platform/db/DbBackend.h"
#include "platform/db/sqlite/BusyWait.h"

#include <sqlite3.h>

#include <cstddef>
#include <list>
#include <memory>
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
        // The result columns as declared, described once for the statements of a text and again
        // when the engine has prepared the statement anew (after a change of the schema).
        const std::vector<DbColumn>& declaredColumns();

    private:
        Connection& m_connection;
        IdleStatements& m_idle; // where it goes back to
        sqlite3_stmt* m_stmt = nullptr;
    };

    // A reader connection lent to one cursor, given back to the idle readers when it goes; or
    // none, when the cursor reads on the connection itself.
    class ReaderLease {
    public:
        ReaderLease(Connection& owner, std::unique_ptr<Connection> reader);
        ~ReaderLease();
        ReaderLease(ReaderLease&&) = default;
        ReaderLease(const ReaderLease&) = delete;
        ReaderLease& operator=(const ReaderLease&) = delete;
        ReaderLease& operator=(ReaderLease&&) = delete;
        // The connection to read on.
        Connection& connection() const { return m_reader ? *m_reader : m_owner; }

    private:
        Connection& m_owner;
        std::unique_ptr<Connection> m_reader;
    };

    Connection(const std::string& path, DbOpenMode mode);
    ~Connection() override;

    DbDialect dialect() const override { return DbDialect::SQLite; }
    std::string placeholder(int index) const override;
    std::unique_ptr<DbCursor> open(const std::string& sql, const std::vector<Variant>& params) override;
    std::unique_ptr<DbCursor> openForUpdate(const std::string& sql,
                                            const std::vector<Variant>& params) override;
    int64_t execute(const std::string& sql, const std::vector<Variant>& params) override;
    void executeScript(const std::string& script) override;
    void callRoutine(const std::string& name, std::vector<DbRoutineArg>& args) override;
    bool inTransaction() const override;
    void startTransaction() override;
    void startWriteTransaction() override;
    void commit() override;
    void rollback() override;
    void setSavepoint(const std::string& name) override;
    void releaseSavepoint(const std::string& name) override;
    void rollbackToSavepoint(const std::string& name) override;

    // Raises EDBEngineError with the connection's last error, which statement met.
    [[noreturn]] void raiseError(const std::string& statement) const;
    // The native SQLite connection, as QSqlDriver::handle() and SOCI's session backend give theirs, for
    // tools that need SQLite itself (diagnostics, and tests that look at its statements).
    sqlite3* handle() const { return m_db; }
    // Where a query outside a transaction reads. With write-ahead logging a read keeps a snapshot
    // until its statement ends, and a connection whose snapshot is older than another process's
    // commit can neither see that commit nor write; so a result set that may stay half read goes
    // to a reader connection of its own, and this one stays current. In the rollback-journal mode
    // a reader of its own would lock this connection's own writes out: there it reads here.
    ReaderLease leaseForRead();

private:
    // Opens the named file or URI, or closes what it opened and raises the engine's error.
    void openFile(const std::string& name, int flags);
    [[noreturn]] void abandon(const std::string& message, int code);
    // Makes a database that lies where this user may not write readable where it can be.
    void readInReadOnlyFolder();

    // The idle statements of one text, and how many of it are lent out.
    struct IdleStatements {
        std::vector<sqlite3_stmt*> statements;
        int lent = 0;
        const std::string* sql = nullptr;          // its key
        std::list<IdleStatements*>::iterator used; // its place in m_byUse while it holds any
        std::vector<DbColumn> columns;             // as declared, by the statement described
        sqlite3_stmt* described = nullptr;
        int describedAt = 0; // how often the engine had prepared that statement anew then
    };

    // The idle statements of a text (kept while any is idle or lent), and one of them, prepared when
    // none is idle.
    IdleStatements& idleOf(const std::string& sql);
    sqlite3_stmt* acquire(IdleStatements& idle);
    // Takes a statement back, finalizing the least recently used ones past the bound.
    void release(IdleStatements& idle, sqlite3_stmt* stmt);
    void forgetWhenUnused(IdleStatements& idle);

    bool writeAheadLogging();
    // Moves whenever the file changes, by this connection or another, as this connection has seen it.
    unsigned dataVersion() const;
    // Runs statements without parameters: transaction control, and scripts.
    void run(const std::string& sql);

    std::string m_path;
    BusyWait m_busyWait;
    sqlite3* m_db = nullptr;
    std::unordered_map<std::string, IdleStatements> m_idle;
    std::list<IdleStatements*> m_byUse; // the texts with idle statements, most recently used first
    std::size_t m_idleCount = 0;
    std::vector<std::unique_ptr<Connection>> m_idleReaders;
    bool m_writeAheadLogging = false; // as last asked
    unsigned m_modeVersion = 0;       // the data version then
};

} // namespace sqlite
