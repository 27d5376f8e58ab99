#pragma once
// The rows of a PostgreSQL query, read in batches from a server-side cursor while the connection
// stays free for other statements and transactions. Outside a transaction the cursor lives in a
// transaction of its own on a reader connection and is read lazily; inside the connection's
// transaction (whose uncommitted rows it must see) it is declared WITH HOLD on the connection
// itself, survives the commit, and is read to the end before a rollback would drop it.
#include "platform/db/DbBackend.h"
#include "platform/db/postgres/Connection.h"

#include <deque>

namespace postgres {

class Cursor : public DbCursor {
public:
    // Declares the server's cursor and reads the first batch.
    Cursor(Connection& connection, const std::string& sql, const std::vector<Variant>& params);
    // The rows of a finished result (a routine call), without a server cursor.
    Cursor(Connection& connection, Result result);
    // Closes the server's cursor.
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
    void bufferAll();
    void describe(const PGresult* result);
    std::string fetchText(int count) const;
    void fetchBatch(int count);
    // Keeps the rows of a batch that asked for count (0: all) and ends the server's side at the end.
    void takeBatch(Result batch, int count);
    // Ends the server's side: the reader's transaction, or the cursor on the connection.
    void finish();

    Connection& m_connection;
    PGconn* m_conn = nullptr; // where the cursor lives: a reader or the connection itself
    bool m_onReader = false;
    std::string m_name;
    bool m_inTransaction = false;
    bool m_serverDone = true;
    bool m_lost = false;
    int m_nextBatch = 0;
    std::vector<DbColumn> m_columns;
    std::vector<Oid> m_types;
    std::deque<Result> m_batches;
    int m_row = 0;
};

} // namespace postgres
