#include "platform/db/sqlite/Connection.h"

#include "platform/db/DbRoutine.h"
#include "platform/db/TransactionScope.h"
#include "platform/db/sqlite/Cursor.h"
#include "platform/db/sqlite/Decode.h"
#include "platform/db/sqlite/ReadOnlyStorage.h"
#include "platform/db/sqlite/Types.h"
#include "platform/rtl/Exceptions.h"

namespace sqlite {

namespace {
// A write of another connection holds the file only briefly; a lock held longer fails the statement
// with "database is locked" rather than freezing the window.
constexpr std::chrono::milliseconds kBusyWait{2000};
} // namespace

Connection::Statement::Statement(Connection& connection, const std::string& sql)
    : m_connection(connection), m_idle(connection.idleOf(sql)), m_stmt(connection.acquire(m_idle)) {}

Connection::Statement::~Statement() {
    m_connection.release(m_idle, m_stmt);
}

void Connection::Statement::bind(const std::vector<Variant>& params) {
    if (sqlite3_bind_parameter_count(m_stmt) != static_cast<int>(params.size()))
        throw EDatabaseError("Wrong number of parameters");
    for (size_t i = 0; i < params.size(); ++i)
        if (bindValue(m_stmt, static_cast<int>(i) + 1, params[i]) != SQLITE_OK)
            m_connection.raiseError(*m_idle.sql);
}

bool Connection::Statement::step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    m_connection.raiseError(*m_idle.sql);
}

const std::vector<DbColumn>& Connection::Statement::declaredColumns() {
    const int prepared = sqlite3_stmt_status(m_stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (m_idle.described != m_stmt || m_idle.describedAt != prepared) {
        m_idle.columns = sqlite::declaredColumns(m_stmt);
        m_idle.described = m_stmt;
        m_idle.describedAt = prepared;
    }
    return m_idle.columns;
}

Connection::ReaderLease::ReaderLease(Connection& owner, std::unique_ptr<Connection> reader)
    : m_owner(owner), m_reader(std::move(reader)) {}

Connection::ReaderLease::~ReaderLease() {
    if (m_reader)
        m_owner.m_idleReaders.push_back(std::move(m_reader));
}

Connection::Connection(const std::string& path, DbOpenMode mode) : m_path(path), m_busyWait(kBusyWait) {
    const int create = mode == DbOpenMode::CreateIfMissing ? SQLITE_OPEN_CREATE : 0;
    openFile(path, SQLITE_OPEN_READWRITE | create);
    if (InReadOnlyFolder(path))
        readInReadOnlyFolder();
    m_busyWait.install(m_db);
    if (registerDecode(m_db) != SQLITE_OK)
        abandon(sqlite3_errmsg(m_db), sqlite3_extended_errcode(m_db));
}

// A connection, like every object of the data layer, is used by one thread at a time: the lock the
// engine would otherwise take around each call, each column of each row read included, is left out.
void Connection::openFile(const std::string& name, int flags) {
    const int rc = sqlite3_open_v2(name.c_str(), &m_db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
        abandon(m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc), m_db ? sqlite3_extended_errcode(m_db) : rc);
}

void Connection::abandon(const std::string& message, int code) {
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    throw EDBEngineError(message, std::to_string(code));
}

// SQLite reads a database in write-ahead logging through an index beside it (the "-shm" file) that
// its first reader makes; in a folder this user may not write, none can be made and every read
// fails. Where the log is absent or empty the file alone holds the whole database: it is read as
// unchanging, the way SQLite gives for read-only media, and a write fails as on any read-only
// database. A log with content cannot be read without its index: the error says what to do.
void Connection::readInReadOnlyFolder() {
    if (sqlite3_exec(m_db, "PRAGMA schema_version", nullptr, nullptr, nullptr) == SQLITE_OK)
        return;
    const int code = sqlite3_extended_errcode(m_db);
    const bool noIndex = code == SQLITE_READONLY_DIRECTORY || (code & 0xff) == SQLITE_CANTOPEN;
    if (!noIndex || !InWriteAheadLogging(m_path))
        return; // the first statement reports what is wrong
    if (HasLogContent(m_path))
        abandon(UnreadableLogMessage(m_path), code);
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    openFile(UnchangingFileUri(m_path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
}

Connection::~Connection() {
    m_idleReaders.clear();
    for (auto& [sql, idle] : m_idle)
        for (sqlite3_stmt* stmt : idle.statements)
            sqlite3_finalize(stmt);
    // An open transaction is rolled back by the close.
    sqlite3_close_v2(m_db);
}

std::string Connection::placeholder(int index) const {
    return "?" + std::to_string(index);
}

std::unique_ptr<DbCursor> Connection::open(const std::string& sql, const std::vector<Variant>& params) {
    return std::make_unique<Cursor>(*this, sql, params);
}

// A transaction that has read keeps other connections from committing until it ends, and its own
// first write fails rather than overwrite a row changed since: the read alone is enough.
std::unique_ptr<DbCursor> Connection::openForUpdate(const std::string& sql,
                                                    const std::vector<Variant>& params) {
    return open(sql, params);
}

int64_t Connection::execute(const std::string& sql, const std::vector<Variant>& params) {
    Statement statement(*this, sql);
    statement.bind(params);
    while (statement.step()) {
    }
    return sqlite3_changes64(m_db);
}

void Connection::executeScript(const std::string& script) {
    // A script may change the journal mode, which waits for no other connection to the file.
    m_idleReaders.clear();
    run(script);
}

void Connection::run(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : sqlite3_errmsg(m_db);
        sqlite3_free(error);
        throw EDBEngineError(message, std::to_string(sqlite3_extended_errcode(m_db)), sql);
    }
}

// The database holds a routine as a call table "<name>_CALL" with a column per parameter and one
// named RESULT; an AFTER INSERT trigger does the work and fills the output columns of the new row.
void Connection::callRoutine(const std::string& name, std::vector<DbRoutineArg>& args) {
    CheckRoutineIdentifier(name);
    const std::string table = name + "_CALL";
    std::string columns;
    std::string markers;
    std::vector<Variant> inputs;
    std::string outputs;
    for (const DbRoutineArg& arg : args) {
        if (arg.direction != ptResult)
            CheckRoutineIdentifier(arg.name);
        if (IsRoutineInput(arg)) {
            columns += (inputs.empty() ? "" : ", ") + arg.name;
            inputs.push_back(arg.value);
            markers += (inputs.size() == 1 ? "" : ", ") + placeholder(static_cast<int>(inputs.size()));
        }
        if (arg.direction != ptInput && arg.direction != ptUnknown)
            outputs += (outputs.empty() ? "" : ", ") +
                       (arg.direction == ptResult ? std::string("RESULT") : arg.name);
    }
    const std::string insert = inputs.empty()
                                   ? "INSERT INTO " + table + " DEFAULT VALUES"
                                   : "INSERT INTO " + table + " (" + columns + ") VALUES (" + markers + ")";
    // The call's row, the trigger's work and the row's removal are one piece of work: a call that
    // fails, or a process killed during it, leaves neither the work nor the row behind.
    TransactionScope call(*this);
    execute(insert, inputs);
    const Variant row(static_cast<int64_t>(sqlite3_last_insert_rowid(m_db)));
    std::vector<DbRoutineArg> answered = args;
    if (!outputs.empty()) {
        Cursor cursor(*this, "SELECT " + outputs + " FROM " + table + " WHERE rowid = ?1", {row});
        TakeRoutineOutputs(cursor, answered, "RESULT");
    }
    execute("DELETE FROM " + table + " WHERE rowid = ?1", {row});
    call.commit();
    // Only a call that happened answers.
    args = std::move(answered);
}

bool Connection::inTransaction() const {
    return sqlite3_get_autocommit(m_db) == 0;
}

void Connection::startTransaction() {
    run("BEGIN");
}

void Connection::startWriteTransaction() {
    m_busyWait.giveWay();
    run("BEGIN IMMEDIATE");
}

void Connection::commit() {
    run("COMMIT");
}

void Connection::rollback() {
    run("ROLLBACK");
}

void Connection::setSavepoint(const std::string& name) {
    run("SAVEPOINT " + name);
}

void Connection::releaseSavepoint(const std::string& name) {
    run("RELEASE SAVEPOINT " + name);
}

void Connection::rollbackToSavepoint(const std::string& name) {
    run("ROLLBACK TO SAVEPOINT " + name);
}

Connection::ReaderLease Connection::leaseForRead() {
    if (inTransaction() || !writeAheadLogging())
        return ReaderLease(*this, nullptr);
    if (m_idleReaders.empty())
        return ReaderLease(*this, std::make_unique<Connection>(m_path, DbOpenMode::Existing));
    std::unique_ptr<Connection> reader = std::move(m_idleReaders.back());
    m_idleReaders.pop_back();
    return ReaderLease(*this, std::move(reader));
}

// Once found in write-ahead logging, the file stays so while this connection lives unless it
// changes the mode itself: a connection that has read a file in that mode holds it open in that
// mode, and no other connection can leave the mode meanwhile (that takes the file to itself, and
// fails "database is locked"). A change of its own writes the file and so moves its data version,
// which costs no statement to look at. In the rollback-journal mode nothing is held between reads,
// and another process may switch the file to write-ahead logging at any time: there the mode is
// asked at each read, after a read that brings the connection up to the file, since the mode asked
// alone answers what this connection last saw.
bool Connection::writeAheadLogging() {
    if (m_writeAheadLogging && dataVersion() == m_modeVersion)
        return true;
    Statement current(*this, "PRAGMA schema_version");
    current.step();
    Statement mode(*this, "PRAGMA journal_mode");
    m_writeAheadLogging =
        mode.step() &&
        sqlite3_stricmp(reinterpret_cast<const char*>(sqlite3_column_text(mode.handle(), 0)), "wal") == 0;
    m_modeVersion = dataVersion();
    return m_writeAheadLogging;
}

unsigned Connection::dataVersion() const {
    unsigned version = 0;
    sqlite3_file_control(m_db, "main", SQLITE_FCNTL_DATA_VERSION, &version);
    return version;
}

void Connection::raiseError(const std::string& statement) const {
    throw EDBEngineError(sqlite3_errmsg(m_db), std::to_string(sqlite3_extended_errcode(m_db)), statement);
}

Connection::IdleStatements& Connection::idleOf(const std::string& sql) {
    const auto [entry, added] = m_idle.try_emplace(sql);
    entry->second.sql = &entry->first;
    return entry->second;
}

sqlite3_stmt* Connection::acquire(IdleStatements& idle) {
    sqlite3_stmt* stmt = nullptr;
    if (!idle.statements.empty()) {
        stmt = idle.statements.back();
        idle.statements.pop_back();
        --m_idleCount;
        if (idle.statements.empty())
            m_byUse.erase(idle.used);
    } else {
        const std::string& sql = *idle.sql;
        const char* tail = nullptr;
        const int rc = sqlite3_prepare_v2(m_db, sql.c_str(), static_cast<int>(sql.size()), &stmt, &tail);
        if (rc != SQLITE_OK || !stmt) {
            const std::string failed = sql; // the text goes with its entry
            forgetWhenUnused(idle);
            if (rc != SQLITE_OK)
                raiseError(failed);
            throw EDatabaseError("Empty SQL statement");
        }
    }
    ++idle.lent;
    return stmt;
}

void Connection::release(IdleStatements& idle, sqlite3_stmt* stmt) {
    // The values stay bound until the next use, which binds every parameter again: clearing them as
    // well cost a second pass over them at each use.
    sqlite3_reset(stmt);
    --idle.lent;
    if (idle.statements.empty()) {
        m_byUse.push_front(&idle);
        idle.used = m_byUse.begin();
    } else {
        m_byUse.splice(m_byUse.begin(), m_byUse, idle.used);
    }
    idle.statements.push_back(stmt);
    ++m_idleCount;
    while (m_idleCount > kIdleKept) {
        IdleStatements& oldest = *m_byUse.back();
        if (oldest.described == oldest.statements.front())
            oldest.described = nullptr; // its address may come back for another statement
        sqlite3_finalize(oldest.statements.front());
        oldest.statements.erase(oldest.statements.begin());
        --m_idleCount;
        if (oldest.statements.empty()) {
            m_byUse.pop_back();
            forgetWhenUnused(oldest);
        }
    }
}

void Connection::forgetWhenUnused(IdleStatements& idle) {
    if (!idle.statements.empty() || idle.lent > 0)
        return;
    const std::string sql = *idle.sql; // the key goes with the entry
    m_idle.erase(sql);
}

} // namespace sqlite
