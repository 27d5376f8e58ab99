#include "platform/db/postgres/Connection.h"

#include "platform/db/DbRoutine.h"
#include "platform/db/postgres/Cursor.h"
#include "platform/rtl/Exceptions.h"

#include <algorithm>

namespace postgres {

namespace {
// The server's code for a statement in a transaction that already failed.
constexpr const char* kFailedTransaction = "25P02";
const char* const kBegin = "BEGIN";

std::string savepointStatement(const std::string& name) {
    return "SAVEPOINT " + name;
}

} // namespace

Connection::Connection(const std::string& conninfo)
    : m_conninfo(conninfo), m_conn(Connect(conninfo, false)), m_readers(conninfo, m_cursors) {}

Connection::~Connection() {
    m_readers.clear();
    PQfinish(m_conn);
}

PGconn* Connection::connected() {
    if (PQstatus(m_conn) == CONNECTION_BAD && m_transactionOpen)
        RaiseConnectionLost("the transaction was rolled back");
    if (PQtransactionStatus(m_conn) == PQTRANS_IDLE && !StillOpen(m_conn))
        reconnect();
    else if (PQstatus(m_conn) == CONNECTION_BAD)
        reconnect();
    return m_conn;
}

// The deferred statements go on their own here: the caller sends something they must come before.
PGconn* Connection::live() {
    runTogether({}, [](size_t, Result) {});
    return m_conn;
}

void Connection::reconnect() {
    PGconn* fresh = nullptr;
    try {
        fresh = Connect(m_conninfo, false);
    } catch (const EDBEngineError& error) {
        // Still unreachable: this use fails, the next one tries again.
        RaiseConnectionLost(FirstLine(error.Message));
    }
    PQfinish(m_conn);
    m_conn = fresh;
    m_statements.clear();
    // Cursors held on the old connection went with it; pooled readers of a restarted server too.
    for (Cursor* cursor : m_cursors)
        cursor->connectionLost();
    m_readers.clear();
}

std::string Connection::placeholder(int index) const {
    return "$" + std::to_string(index);
}

std::unique_ptr<DbCursor> Connection::open(const std::string& sql, const std::vector<Variant>& params) {
    return std::make_unique<Cursor>(*this, sql, params);
}

// Read at once rather than through a cursor: a cursor held past its transaction cannot lock rows.
std::unique_ptr<DbCursor> Connection::openForUpdate(const std::string& sql,
                                                    const std::vector<Variant>& params) {
    return std::make_unique<Cursor>(*this, exec(sql + " FOR UPDATE", params));
}

int64_t Connection::execute(const std::string& sql, const std::vector<Variant>& params) {
    const Result result = exec(sql, params);
    return std::atoll(PQcmdTuples(result.get()));
}

void Connection::openAllForUpdate(const std::vector<DbStatement>& queries,
                                  const std::function<void(size_t, DbCursor&)>& take) {
    if (queries.empty())
        return;
    std::vector<DbStatement> locking;
    for (const DbStatement& query : queries)
        locking.push_back({query.sql + " FOR UPDATE", query.params});
    runTogether(locking, [this, &take](size_t index, Result rows) {
        Cursor cursor(*this, std::move(rows));
        take(index, cursor);
    });
}

void Connection::executeAll(const std::vector<DbStatement>& statements,
                            const std::function<void(size_t, int64_t)>& take) {
    if (statements.empty())
        return;
    runTogether(statements,
                [&take](size_t index, Result result) { take(index, std::atoll(PQcmdTuples(result.get()))); });
}

void Connection::executeScript(const std::string& script) {
    // A schema change would wait for the locks that this connection's own readers hold.
    for (Cursor* cursor : m_cursors)
        cursor->releaseReader();
    Result result(PQexec(live(), script.c_str()));
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_EMPTY_QUERY)
        RaiseError(m_conn, result.get(), script);
}

// A routine is a function whose OUT parameters (one named "result" for the result) come back as the
// columns of its one row; inputs go by name, so their order in the declared list does not matter.
void Connection::callRoutine(const std::string& name, std::vector<DbRoutineArg>& args) {
    CheckRoutineIdentifier(name);
    std::string arguments;
    std::vector<Variant> inputs;
    for (const DbRoutineArg& arg : args) {
        if (!IsRoutineInput(arg))
            continue;
        CheckRoutineIdentifier(arg.name);
        inputs.push_back(arg.value);
        arguments += (inputs.size() == 1 ? "" : ", ") + arg.name + " => " +
                     placeholder(static_cast<int>(inputs.size()));
    }
    Cursor cursor(*this, exec("SELECT * FROM " + name + "(" + arguments + ")", inputs));
    TakeRoutineOutputs(cursor, args, "result");
}

bool Connection::inTransaction() const {
    const PGTransactionStatusType status = PQtransactionStatus(m_conn);
    return m_transactionOpen || status == PQTRANS_INTRANS || status == PQTRANS_INERROR ||
           status == PQTRANS_ACTIVE;
}

void Connection::startTransaction() {
    live();
    m_deferred.assign({kBegin});
    m_transactionOpen = true;
}

void Connection::commit() {
    if (transactionUnsent()) {
        // Nothing ran in it: there is nothing to commit.
        m_deferred.clear();
        m_transactionOpen = false;
        return;
    }
    // The server answers COMMIT of a failed transaction with a rollback, not an error.
    if (PQtransactionStatus(m_conn) == PQTRANS_INERROR) {
        rollback();
        throw EDBEngineError(
            "current transaction is aborted, commands ignored until end of transaction block",
            kFailedTransaction, "COMMIT");
    }
    try {
        ExecOn(live(), "COMMIT");
    } catch (const EDBEngineError&) {
        // A refused commit ends the transaction on the server; a lost one is the caller's to roll back.
        m_transactionOpen = PQstatus(m_conn) == CONNECTION_BAD;
        throw;
    }
    m_transactionOpen = false;
    for (Cursor* cursor : m_cursors)
        cursor->transactionCommitted();
}

void Connection::rollback() {
    bufferTransactionCursors();
    const bool reachedServer = !transactionUnsent();
    m_deferred.clear();
    m_transactionOpen = false;
    // A lost connection took its transaction with it: nothing is left to roll back.
    if (reachedServer && PQstatus(m_conn) != CONNECTION_BAD)
        ExecOn(live(), "ROLLBACK");
}

void Connection::setSavepoint(const std::string& name) {
    // A failed transaction refuses it, which its caller hears of at once.
    if (PQtransactionStatus(m_conn) == PQTRANS_INERROR) {
        ExecOn(live(), savepointStatement(name));
        return;
    }
    connected();
    m_deferred.push_back(savepointStatement(name));
}

void Connection::releaseSavepoint(const std::string& name) {
    if (savepointUnsent(name)) {
        m_deferred.pop_back();
        return;
    }
    ExecOn(live(), "RELEASE SAVEPOINT " + name);
}

// Also the way out of a failed statement: the transaction is usable again after it.
void Connection::rollbackToSavepoint(const std::string& name) {
    if (savepointUnsent(name))
        return; // nothing ran inside it
    ExecOn(live(), "ROLLBACK TO SAVEPOINT " + name);
}

bool Connection::transactionUnsent() const {
    return !m_deferred.empty() && m_deferred.front() == kBegin;
}

bool Connection::savepointUnsent(const std::string& name) const {
    return !m_deferred.empty() && m_deferred.back() == savepointStatement(name);
}

Result Connection::exec(const std::string& sql, const std::vector<Variant>& params) {
    Result result;
    runTogether({{sql, params}}, [&result](size_t, Result answer) { result = std::move(answer); });
    return result;
}

void Connection::runTogether(const std::vector<DbStatement>& statements,
                             const std::function<void(size_t, Result)>& take) {
    PGconn* conn = connected();
    // Sent now, or lost with the connection: never sent again.
    const std::vector<std::string> lead = std::move(m_deferred);
    m_deferred.clear();
    m_statements.run(conn, lead, statements, take);
}

std::string Connection::nextCursorName() {
    return "mocuna_cursor_" + std::to_string(++m_cursorSerial);
}

void Connection::addCursor(Cursor* cursor) {
    m_cursors.push_back(cursor);
}

void Connection::removeCursor(Cursor* cursor) {
    m_cursors.erase(std::remove(m_cursors.begin(), m_cursors.end(), cursor), m_cursors.end());
}

void Connection::bufferTransactionCursors() {
    // A failed transaction refuses every FETCH; the rows of its cursors are lost with it.
    const bool usable = PQtransactionStatus(m_conn) == PQTRANS_INTRANS;
    for (Cursor* cursor : m_cursors)
        if (cursor->declaredInTransaction())
            cursor->transactionRollingBack(usable);
}

} // namespace postgres
