#pragma once
// The rows of a PostgreSQL query, read lazily while the connection stays free for other statements
// and transactions. Outside a transaction the query runs on a reader connection: one that was
// short last time as a statement prepared there, its rows read one at a time as they arrive,
// others in batches from a server cursor in a transaction of its own. Inside the connection's
// transaction (whose uncommitted rows it must see) it is read in batches from a cursor declared
// WITH HOLD on the connection itself, which survives the commit and is read to the end before a
// rollback would drop it.
#include "platform/db/DbBackend.h"
#include "platform/db/postgres/Connection.h"

#include <deque>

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

private:
    // Declares the server's cursor and reads the first batch.
    void declare(const std::string& sql, const std::vector<Variant>& params);
    // Runs the query prepared on the reader and reads its first row.
    void stream(const std::string& sql, const std::vector<Variant>& params);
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
    ReaderPtr m_reader;       // while its query runs for this cursor
    PGconn* m_conn = nullptr; // where the query runs: the reader or the connection itself
    bool m_streaming = false; // its rows arrive unasked, one result each
    std::string m_sql;        // of a streamed query
    int m_streamed = 0;       // rows of a streamed query so far
    std::string m_name;
    bool m_inTransaction = false;
    bool m_serverDone = true;
    bool m_lost = false;
    int m_nextBatch = 0;
    std::vector<DbColumn> m_columns;
    std::vector<Oid> m_types;
    std::deque<Result> m_batches; // streamed ones of one row each
    int m_row = 0;
};

} // namespace postgres
