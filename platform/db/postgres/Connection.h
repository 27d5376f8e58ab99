#pragma once
// A connection to a PostgreSQL server through libpq. Values travel as text with untyped
// parameters, so the server gives each the type its place in the statement asks for. Lazy result
// sets are read through further connections of the same settings (readers, kept for reuse), so
// that this one stays free for other statements and transactions while they are open.
// A connection the server closed is replaced by a fresh one at its next use; when it was closed
// while idle outside a transaction nothing is lost and the statement simply runs on the new one,
// otherwise the statement that meets the break fails with "Connection to the database lost" (its
// transaction is gone with the old connection and is never replayed). A transaction begun here and
// lost so must be rolled back by the caller before the connection serves statements again, so that
// none of them runs outside the transaction its caller believes open.
// Statements run on the connection itself are prepared once per server connection (see
// PreparedStatements.h), but for the transaction's own BEGIN, COMMIT and ROLLBACK. A query whose rows
// last time fitted in a cursor's first batch (a document's lines) runs on its reader as a statement
// prepared there once, its rows read one at a time as they arrive; any other is read through a
// server cursor that is opened in one round trip and rolled back without waiting for the answer,
// which is read before the reader serves again.
// A reader left idle for the reader idle time (see ReaderPool.h) with rows still to send, and a
// pooled reader unused as long, is closed, so that no half-read list holds a transaction, a snapshot
// or a session on the server while nobody reads it; its cursor goes on later on a fresh reader.
#include "platform/db/DbBackend.h"
#include "platform/db/postgres/Exec.h"
#include "platform/db/postgres/PreparedStatements.h"
#include "platform/db/postgres/ReaderPool.h"

#include <libpq-fe.h>

#include <memory>
#include <string>
#include <vector>

namespace postgres {

class Cursor;

class Connection : public DbConnection {
public:
    explicit Connection(const std::string& conninfo);
    ~Connection() override;

    DbDialect dialect() const override { return DbDialect::PostgreSQL; }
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
    void setSavepoint(const std::string& name) override;
    void releaseSavepoint(const std::string& name) override;
    void rollbackToSavepoint(const std::string& name) override;

    // The native libpq connection, as QSqlDriver::handle() and SOCI's session backend give theirs, for
    // tools that need libpq itself (diagnostics, and tests that act on the server session). It is
    // replaced when the server closes it, so it is asked for again after every statement.
    PGconn* handle() const { return m_conn; }

private:
    // What its cursors need of it, and nobody else.
    friend class Cursor;
    // The connection, replaced first when the server has closed it (see the class comment).
    PGconn* live();
    // The readers that serve its cursors outside a transaction.
    ReaderPool& readers() { return m_readers; }
    // A cursor name not used before on this connection.
    std::string nextCursorName();
    // Open cursors register so that a rollback can first read the rows it would take away.
    void addCursor(Cursor* cursor);
    void removeCursor(Cursor* cursor);

    // Runs one statement on this connection as a prepared statement of its own, prepared at its
    // first use; raises as ExecOn does.
    Result exec(const std::string& sql, const std::vector<Variant>& params = {});
    void reconnect();
    void bufferTransactionCursors();

    std::string m_conninfo;
    PGconn* m_conn = nullptr;
    PreparedStatements m_statements; // on m_conn
    int m_cursorSerial = 0;
    std::vector<Cursor*> m_cursors;
    ReaderPool m_readers;           // watches m_cursors
    bool m_transactionOpen = false; // begun by startTransaction and not yet ended by the caller
};

} // namespace postgres
