#pragma once
// A connection to a SQLite database file. Prepared statements are kept by their text and reused;
// decode is registered on the connection.
#include "platform/db/DbBackend.h"

#include <sqlite3.h>

#include <memory>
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

    explicit Connection(const std::string& path);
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
    void startWriteTransaction() override;
    void commit() override;
    void rollback() override;
    void setSavepoint(const std::string& name) override;
    void releaseSavepoint(const std::string& name) override;
    void rollbackToSavepoint(const std::string& name) override;

    // Raises EDBEngineError with the connection's last error message.
    [[noreturn]] void raiseError() const;
    // Where a query outside a transaction reads. With write-ahead logging a read keeps a snapshot
    // until its statement ends, and a connection whose snapshot is older than another process's
    // commit can neither see that commit nor write; so a result set that may stay half read goes
    // to a reader connection of its own, and this one stays current. In the rollback-journal mode
    // a reader of its own would lock this connection's own writes out: there it reads here.
    ReaderLease leaseForRead();

private:
    // The idle statements of a text (their list lives as long as the connection), and one of them,
    // prepared when none is idle.
    std::vector<sqlite3_stmt*>& idleOf(const std::string& sql) { return m_idle[sql]; }
    sqlite3_stmt* acquire(const std::string& sql, std::vector<sqlite3_stmt*>& idle);
    static void release(std::vector<sqlite3_stmt*>& idle, sqlite3_stmt* stmt);

    bool writeAheadLogging();
    // Runs statements without parameters: transaction control, and scripts.
    void run(const std::string& sql);

    std::string m_path;
    sqlite3* m_db = nullptr;
    std::unordered_map<std::string, std::vector<sqlite3_stmt*>> m_idle;
    std::vector<std::unique_ptr<Connection>> m_idleReaders;
};

} // namespace sqlite
