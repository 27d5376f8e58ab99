#include "platform/db/postgres/Connection.h"

#include "platform/db/DbRoutine.h"
#include "platform/db/postgres/Cursor.h"
#include "platform/rtl/Exceptions.h"

#include <QAbstractEventDispatcher>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace postgres {

namespace {
void ignoreNotice(void*, const char*) {}

// The server's code for a statement in a transaction that already failed.
constexpr const char* kFailedTransaction = "25P02";

constexpr std::chrono::milliseconds kDefaultReaderIdleTime{10000};

std::chrono::milliseconds readerIdleTimeSetting() {
    const char* setting = std::getenv("MOCUNA_PG_READER_IDLE");
    const double seconds = setting ? std::strtod(setting, nullptr) : 0;
    if (!(seconds > 0 && seconds < 1e6))
        return kDefaultReaderIdleTime;
    return std::max(std::chrono::milliseconds(1),
                    std::chrono::milliseconds(static_cast<long long>(seconds * 1000)));
}

} // namespace

Connection::Connection(const std::string& conninfo)
    : m_conninfo(conninfo), m_conn(connect(conninfo, false)), m_readerIdleTime(readerIdleTimeSetting()) {
    m_idleCheck.setSingleShot(true);
    QObject::connect(&m_idleCheck, &QTimer::timeout, [this] { closeIdleReaders(); });
}

Connection::~Connection() {
    m_idleReaders.clear();
    PQfinish(m_conn);
}

PGconn* Connection::connect(const std::string& conninfo, bool reader) {
    PGconn* conn = PQconnectdb(conninfo.c_str());
    if (PQstatus(conn) != CONNECTION_OK) {
        const std::string message = ConnectionMessage(conn);
        PQfinish(conn);
        throw EDBEngineError(message);
    }
    PQsetNoticeProcessor(conn, ignoreNotice, nullptr);
    PQsetClientEncoding(conn, "UTF8");
    // A cursor over a long list is costed for all its rows, so the server would compile it with JIT
    // on every open although only a screenful is read: the compile costs more than the rows.
    const char* settings = reader
                               ? "SET DateStyle = ISO; SET jit = off; SET default_transaction_read_only = on"
                               : "SET DateStyle = ISO; SET jit = off";
    Result result(PQexec(conn, settings));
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
        fresh = connect(m_conninfo, false);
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
    m_idleReaders.clear();
}

ReaderPtr Connection::takeReader() {
    while (!m_idleReaders.empty()) {
        ReaderPtr reader = std::move(m_idleReaders.back());
        m_idleReaders.pop_back();
        if (readerReady(reader->conn))
            return reader;
    }
    try {
        return std::make_unique<Reader>(connect(m_conninfo, true));
    } catch (const EDBEngineError& error) {
        // The server is down or refuses: told as every other command meeting it tells it.
        RaiseConnectionLost(FirstLine(error.Message));
    }
}

bool Connection::readerReady(PGconn* reader) {
    bool rolledBack = true;
    while (PGresult* result = PQgetResult(reader)) {
        rolledBack = rolledBack && PQresultStatus(result) == PGRES_COMMAND_OK;
        PQclear(result);
    }
    return rolledBack && stillOpen(reader) && PQtransactionStatus(reader) == PQTRANS_IDLE;
}

void Connection::giveBackReader(ReaderPtr reader) {
    PGconn* conn = reader->conn;
    stopQuery(*reader);
    // Nobody waits for a cursor's rollback: its answer is read when the reader is taken again.
    const bool ended = PQtransactionStatus(conn) == PQTRANS_IDLE || PQsendQuery(conn, "ROLLBACK") == 1;
    if (PQstatus(conn) == CONNECTION_OK && ended) {
        reader->lastUse = std::chrono::steady_clock::now();
        m_idleReaders.push_back(std::move(reader));
        watchIdleReaders();
    }
}

void Connection::watchIdleReaders() {
    // Without an event loop (a tool that only reads) nothing could wait for the timer.
    if (!m_idleCheck.isActive() && QAbstractEventDispatcher::instance())
        m_idleCheck.start(m_readerIdleTime);
}

void Connection::closeIdleReaders() {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point now = Clock::now();
    const Clock::time_point idleSince = now - m_readerIdleTime;
    std::erase_if(m_idleReaders,
                  [idleSince](const ReaderPtr& reader) { return reader->lastUse <= idleSince; });
    std::optional<Clock::time_point> oldest;
    const auto watch = [&oldest](Clock::time_point lastUse) {
        oldest = std::min(oldest.value_or(lastUse), lastUse);
    };
    for (Cursor* cursor : m_cursors) {
        if (const Reader* reader = cursor->reader(); reader && reader->lastUse <= idleSince)
            cursor->park();
        if (const Reader* reader = cursor->reader())
            watch(reader->lastUse);
    }
    for (const ReaderPtr& reader : m_idleReaders)
        watch(reader->lastUse);
    if (oldest)
        m_idleCheck.start(std::chrono::ceil<std::chrono::milliseconds>(*oldest + m_readerIdleTime - now));
}

bool Connection::shortQuery(const std::string& sql) const {
    return m_shortQueries.contains(sql);
}

void Connection::recordLength(const std::string& sql, bool isShort) {
    if (!isShort) {
        m_shortQueries.erase(sql);
        return;
    }
    // Queries differ by their text alone (values are parameters): the bound is never met in use.
    if (m_shortQueries.size() >= kShortQueriesKept)
        m_shortQueries.clear();
    m_shortQueries.insert(sql);
}

// Rows that already arrived are read through rather than cancelled. A cancel that reaches the
// server after the query's end is ignored there, since the server then waits for the next query.
int Connection::stopQuery(Reader& reader) {
    PGconn* conn = reader.conn;
    int rows = 0;
    while (!PQisBusy(conn) || (PQconsumeInput(conn) == 1 && !PQisBusy(conn))) {
        const Result result(PQgetResult(conn));
        if (!result)
            return rows;
        rows += PQresultStatus(result.get()) == PGRES_SINGLE_TUPLE;
    }
    char error[256];
    PQcancel(reader.cancel, error, sizeof error);
    Drain(conn);
    return -1;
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
    ExecOn(live(), "BEGIN");
    m_transactionOpen = true;
}

void Connection::commit() {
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
    m_transactionOpen = false;
    // A lost connection took its transaction with it: nothing is left to roll back.
    if (PQstatus(m_conn) != CONNECTION_BAD)
        ExecOn(live(), "ROLLBACK");
}

Result Connection::exec(const std::string& sql, const std::vector<Variant>& params) {
    return m_statements.exec(live(), sql, params);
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
