#include "platform/db/postgres/Connection.h"

#include "platform/db/DbRoutine.h"
#include "platform/db/postgres/Cursor.h"
#include "platform/db/postgres/Types.h"
#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <cstdlib>

namespace postgres {

namespace {
void ignoreNotice(void*, const char*) {}

std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

// The first line of libpq's message, without the severity it puts in front of a server's message.
std::string firstLine(const std::string& text) {
    std::string line = trimmed(text.substr(0, text.find('\n')));
    const std::string severity = "FATAL:  ";
    return line.starts_with(severity) ? line.substr(severity.size()) : line;
}
} // namespace

void RaiseConnectionLost(const std::string& reason) {
    throw EDBEngineError("Connection to the database lost: " + reason);
}

Connection::Connection(const std::string& conninfo) : m_conninfo(conninfo), m_conn(connect(conninfo)) {}

Connection::~Connection() {
    for (PGconn* reader : m_idleReaders)
        PQfinish(reader);
    PQfinish(m_conn);
}

PGconn* Connection::connect(const std::string& conninfo) {
    PGconn* conn = PQconnectdb(conninfo.c_str());
    if (PQstatus(conn) != CONNECTION_OK) {
        const std::string message = trimmed(PQerrorMessage(conn));
        PQfinish(conn);
        throw EDBEngineError(message);
    }
    PQsetNoticeProcessor(conn, ignoreNotice, nullptr);
    PQsetClientEncoding(conn, "UTF8");
    Result result(PQexec(conn, "SET DateStyle = ISO"));
    // A cursor over a long list is costed for all its rows, so the server would compile it with JIT
    // on every open although only a screenful is read: the compile costs more than the rows.
    Result noJit(PQexec(conn, "SET jit = off"));
    return conn;
}

bool Connection::stillOpen(PGconn* conn) {
    // The first read takes the server's farewell message, the second meets the closed socket.
    return PQconsumeInput(conn) == 1 && PQconsumeInput(conn) == 1 && PQstatus(conn) == CONNECTION_OK;
}

PGconn* Connection::live() {
    if (PQstatus(m_conn) == CONNECTION_BAD && m_transactionOpen)
        RaiseConnectionLost("the transaction was rolled back");
    if (PQtransactionStatus(m_conn) == PQTRANS_IDLE && !stillOpen(m_conn))
        reconnect();
    else if (PQstatus(m_conn) == CONNECTION_BAD)
        reconnect();
    return m_conn;
}

void Connection::reconnect() {
    PGconn* fresh = nullptr;
    try {
        fresh = connect(m_conninfo);
    } catch (const EDBEngineError& error) {
        // Still unreachable: this use fails, the next one tries again.
        RaiseConnectionLost(firstLine(error.Message));
    }
    PQfinish(m_conn);
    m_conn = fresh;
    // Cursors held on the old connection went with it; pooled readers of a restarted server too.
    for (Cursor* cursor : m_cursors)
        cursor->connectionLost();
    for (PGconn* reader : m_idleReaders)
        PQfinish(reader);
    m_idleReaders.clear();
}

PGconn* Connection::takeReader() {
    while (!m_idleReaders.empty()) {
        PGconn* reader = m_idleReaders.back();
        m_idleReaders.pop_back();
        if (stillOpen(reader))
            return reader;
        PQfinish(reader);
    }
    return connect(m_conninfo);
}

void Connection::giveBackReader(PGconn* reader) {
    if (PQstatus(reader) == CONNECTION_OK && PQtransactionStatus(reader) == PQTRANS_IDLE)
        m_idleReaders.push_back(reader);
    else
        PQfinish(reader);
}

std::string Connection::placeholder(int index) const {
    return "$" + std::to_string(index);
}

std::unique_ptr<DbCursor> Connection::open(const std::string& sql, const std::vector<Variant>& params) {
    return std::make_unique<Cursor>(*this, sql, params);
}

// Read at once rather than through a cursor: a cursor held past its transaction cannot lock rows.
std::unique_ptr<DbCursor> Connection::openForUpdate(const std::string& sql, const std::vector<Variant>& params) {
    return std::make_unique<Cursor>(*this, exec(sql + " FOR UPDATE", params));
}

int64_t Connection::execute(const std::string& sql, const std::vector<Variant>& params) {
    const Result result = exec(sql, params);
    return std::atoll(PQcmdTuples(result.get()));
}

void Connection::executeScript(const std::string& script) {
    // A schema change would wait for the locks that this connection's own readers hold.
    for (Cursor* cursor : m_cursors)
        cursor->releaseReader();
    Result result(PQexec(live(), script.c_str()));
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_EMPTY_QUERY)
        raiseError(m_conn, result.get());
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
    exec("BEGIN");
    m_transactionOpen = true;
}

void Connection::commit() {
    // The server answers COMMIT of a failed transaction with a rollback, not an error.
    if (PQtransactionStatus(m_conn) == PQTRANS_INERROR) {
        rollback();
        throw EDBEngineError(
            "current transaction is aborted, commands ignored until end of transaction block");
    }
    try {
        exec("COMMIT");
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
    m_transactionOpen = false;
    // A lost connection took its transaction with it: nothing is left to roll back.
    if (PQstatus(m_conn) != CONNECTION_BAD)
        exec("ROLLBACK");
}

Result Connection::execOn(PGconn* conn, const std::string& sql, const std::vector<Variant>& params) const {
    std::vector<std::string> texts;
    std::vector<const char*> values;
    texts.reserve(params.size());
    for (const Variant& param : params)
        texts.push_back(paramText(param));
    for (size_t i = 0; i < params.size(); ++i)
        values.push_back(params[i].IsNull() ? nullptr : texts[i].c_str());
    Result result(PQexecParams(conn, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(),
                               nullptr, nullptr, 0));
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        raiseError(conn, result.get());
    return result;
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

void Connection::raiseError(PGconn* conn, const PGresult* result) {
    const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    const std::string message = primary ? std::string(primary) : trimmed(PQerrorMessage(conn));
    if (PQstatus(conn) == CONNECTION_BAD)
        RaiseConnectionLost(firstLine(message));
    throw EDBEngineError(message);
}

void Connection::bufferTransactionCursors() {
    // A failed transaction refuses every FETCH; the rows of its cursors are lost with it.
    const bool usable = PQtransactionStatus(m_conn) == PQTRANS_INTRANS;
    for (Cursor* cursor : m_cursors)
        if (cursor->declaredInTransaction())
            cursor->transactionRollingBack(usable);
}

} // namespace postgres
