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
// PreparedStatements.h), but for the transaction's own BEGIN, COMMIT and ROLLBACK. A transaction's
// BEGIN and a savepoint travel with the next statement rather than on their own (and not at all
// when nothing runs inside them), and the statements of openAllForUpdate and executeAll travel
// together, so that a piece of work costs round trips by its steps, not by its statements.
// A query whose rows last time fitted in a cursor's first batch (a document's lines) runs on its
// reader as a statement prepared there once, its rows read one at a time as they arrive; any other
// is read through a server cursor that is opened in one round trip and rolled back without waiting
// for the answer, which is read before the reader serves again (by then, as a rule: a reader whose
// answer has come serves before one whose answer is still on its way).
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
    void openAllForUpdate(const std::vector<DbStatement>& queries,
                          const std::function<void(size_t, DbCursor&)>& take) override;
    void executeAll(const std::vector<DbStatement>& statements,
                    const std::function<void(size_t, int64_t)>& take) override;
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
    PGconn* connected();
    // The connection as connected() gives it, with the deferred transaction statements sent.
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
    // Runs statements prepared as exec does, in one round trip behind the deferred transaction
    // statements, and hands the result of each to take in order; raises the first failure once the
    // results before it were taken.
    void runTogether(const std::vector<DbStatement>& statements,
                     const std::function<void(size_t, Result)>& take);
    // Whether the open transaction has not reached the server yet (its BEGIN is deferred).
    bool transactionUnsent() const;
    // Whether the deferred statements end with the savepoint of that name, with nothing run inside it.
    bool savepointUnsent(const std::string& name) const;
    void reconnect();
    void bufferTransactionCursors();

    std::string m_conninfo;
    PGconn* m_conn = nullptr;
    PreparedStatements m_statements; // on m_conn
    int m_cursorSerial = 0;
    std::vector<Cursor*> m_cursors;
    ReaderPool m_readers;           // watches m_cursors
    bool m_transactionOpen = false; // begun by startTransaction and not yet ended by the caller
    // BEGIN and SAVEPOINT statements not sent yet, sent in front of the next statement.
    std::vector<std::string> m_deferred;
};

} // namespace postgres
