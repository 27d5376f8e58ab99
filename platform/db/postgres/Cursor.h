#pragma once
// The rows of a PostgreSQL query, read lazily while the connection stays free for other statements
// and transactions. Outside a transaction the query runs on a reader connection: one that was
// short last time as a statement prepared there, its rows read one at a time as they arrive,
// others in batches from a server cursor in a transaction of its own. Inside the connection's
// transaction (whose uncommitted rows it must see) it is read in batches from a cursor declared
// WITH HOLD on the connection itself, which survives the commit and is read to the end before a
// rollback would drop it.
// A reader cursor whose reader was closed while idle (see Connection), or failed under it (an
// administrator's timeout ended its session or its statement), goes on in a fresh reader's new
// snapshot: it runs the query again, passes over the rows it already received and finds its place
// by the last of them, so that no row comes twice and none is lost while the list did not change.
#include "platform/db/DbBackend.h"
#include "platform/db/postgres/Connection.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace postgres {

class Cursor : public DbCursor {
public:
    // Runs the query and reads its first row or batch, so that a failing query fails here.
    Cursor(Connection& connection, const std::string& sql, const std::vector<Variant>& params);
    // The rows of a finished result (a routine call), without a server cursor.
    Cursor(Connection& connection, Result result);
    // Ends the server's side: the reader's query, or the cursor on the connection.
    ~Cursor() override;

    int columnCount() const override { return static_cast<int>(m_columns.size()); }
    DbColumn column(int index) const override { return m_columns.at(static_cast<size_t>(index)); }
    bool fetch(std::vector<Variant>& row) override;
    // The rest comes in one batch: a list read to its end costs one more round trip, not one per
    // thousand rows.
    void willReadAll() override { m_readingAll = true; }

    bool declaredInTransaction() const { return m_inTransaction; }
    // Reads every remaining row now and gives back its reader (before a script on the connection
    // that might wait for the reader's locks).
    void releaseReader();
    // Its transaction committed: the server now holds the cursor past transactions.
    void transactionCommitted() { m_inTransaction = false; }
    // Its transaction is about to roll back: reads every remaining row now, or, when the
    // transaction already failed, gives up the rows the server is about to drop.
    void transactionRollingBack(bool usable);
    // The connection it was held on was replaced: rows not yet read are lost.
    void connectionLost();
    // The reader it holds while its query still has rows to send, or null.
    const Reader* reader() const { return m_reader.get(); }
    // Closes its reader, ending the reader's transaction, snapshot and session; the rows not yet
    // received are read again from the server when asked for.
    void park();

private:
    // Declares the server's cursor and reads the first batch after the skip rows received before.
    void declare(const std::vector<Variant>& params, int skip);
    // Runs the query prepared on the reader and reads its first row.
    void stream(const std::vector<Variant>& params);
    // Reads more rows (count of a batch, 0 for all); a reader that fails is replaced once.
    void readMore(int count);
    // Parks the cursor, its reader closed or, when it is to serve again, given back.
    void letGoOfReader(bool keepForReuse);
    // Goes on from where a parked cursor stopped, on a fresh reader.
    void resume();
    // Past the last row received before a resume, when the new batch holds it.
    void passLastReceived();
    // Notes that its reader has just talked to the server, for the idle time.
    void heardFromServer();
    void bufferAll();
    void describe(const PGresult* result);
    // Reads the next result of the query streamed by the reader.
    void readRow();
    // Keeps a row of the reader's query; at its end gives the reader back.
    void takeRow(Result result);
    std::string fetchText(int count) const;
    void fetchBatch(int count);
    // Keeps the rows of a batch that asked for count (0: all) and ends the server's side at the end.
    void takeBatch(Result batch, int count);
    // Ends the server's side: the reader's query, or the cursor on the connection.
    void finish();

    Connection& m_connection;
    bool m_onReader = false;
    ReaderPtr m_reader;       // while its query runs for this cursor
    PGconn* m_conn = nullptr; // where the query runs: the reader or the connection itself
    bool m_streaming = false; // its rows arrive unasked, one result each
    bool m_parked = false;    // its reader closed, rows still to come
    std::string m_sql;
    std::vector<Variant> m_params; // of a reader's query, to run it again after a break
    int m_received = 0;            // rows received, counted in the order of the current run
    std::vector<std::optional<std::string>> m_lastReceived; // its values, kept when its batch goes
    std::string m_name;
    bool m_inTransaction = false;
    bool m_serverDone = true;
    bool m_lost = false;
    int m_nextBatch = 0;
    bool m_readingAll = false; // the next batch is the rest
    std::vector<DbColumn> m_columns;
    std::vector<Oid> m_types;
    std::deque<Result> m_batches; // streamed ones of one row each
    int m_row = 0;
};

} // namespace postgres
