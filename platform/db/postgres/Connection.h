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
// A reader left idle for the reader idle time (see readerIdleTime) with rows still to send, and a
// pooled reader unused as long, is closed, so that no half-read list holds a transaction, a snapshot
// or a session on the server while nobody reads it; its cursor goes on later on a fresh reader.
#include "platform/db/DbBackend.h"
#include "platform/db/postgres/Exec.h"
#include "platform/db/postgres/PreparedStatements.h"
#include "platform/db/postgres/Reader.h"

#include <libpq-fe.h>

#include <QTimer>

#include <chrono>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace postgres {

class Cursor;

class Connection : public DbConnection {
public:
    explicit Connection(const std::string& conninfo);
    ~Connection() override;

    DbDialect dialect() const override { return DbDialect::postgres; }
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

    // Runs one statement on this connection as a prepared statement of its own, prepared at its
    // first use; raises as ExecOn does.
    Result exec(const std::string& sql, const std::vector<Variant>& params = {});
    PGconn* handle() const { return m_conn; }
    // The connection, replaced first when the server has closed it (see the class comment).
    PGconn* live();
    // A reader for one cursor, idle or newly connected; given back when the cursor is done, its
    // query stopped and its transaction rolled back without waiting (a reader broken, or whose
    // rollback failed, is closed instead).
    ReaderPtr takeReader();
    void giveBackReader(ReaderPtr reader);
    // Makes sure idle readers are looked at within the idle time (called when a reader goes idle).
    void watchIdleReaders();
    // Whether the last run of a query on a reader ended within a cursor's first batch.
    bool shortQuery(const std::string& sql) const;
    void recordLength(const std::string& sql, bool isShort);
    // Ends the query a reader still sends rows of, leaving the reader idle (or broken); returns the
    // rows that had already arrived, or -1 when the query was still running and was cancelled.
    static int stopQuery(Reader& reader);
    // A cursor name not used before on this connection.
    std::string nextCursorName();
    // Open cursors register so that a rollback can first read the rows it would take away.
    void addCursor(Cursor* cursor);
    void removeCursor(Cursor* cursor);

private:
    // A new server connection with the session settings of the driver (read-only for a reader).
    static PGconn* connect(const std::string& conninfo, bool reader);
    // Whether a connection idle outside a transaction is still open, reading what the server sent
    // meanwhile without waiting.
    static bool stillOpen(PGconn* conn);
    void reconnect();
    // Whether a pooled reader is fit to serve: its rollback answered and it is still open.
    static bool readerReady(PGconn* reader);
    void bufferTransactionCursors();
    // Closes the readers idle for the idle time (parking their cursors) and watches the others.
    void closeIdleReaders();

    std::string m_conninfo;
    PGconn* m_conn = nullptr;
    PreparedStatements m_statements; // on m_conn
    std::vector<ReaderPtr> m_idleReaders;
    // How long a reader may sit idle before it is closed: MOCUNA_PG_READER_IDLE seconds (fractions
    // allowed) when set to a positive number, else 10 seconds.
    std::chrono::milliseconds m_readerIdleTime;
    QTimer m_idleCheck;
    static constexpr std::size_t kShortQueriesKept = 1000;
    std::unordered_set<std::string> m_shortQueries;
    int m_cursorSerial = 0;
    std::vector<Cursor*> m_cursors;
    bool m_transactionOpen = false; // begun by startTransaction and not yet ended by the caller
};

} // namespace postgres
