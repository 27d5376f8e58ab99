#include "platform/db/sqlite/Connection.h"

#include "platform/db/DbRoutine.h"
#include "platform/db/sqlite/Cursor.h"
#include "platform/db/sqlite/Decode.h"
#include "platform/db/sqlite/Types.h"
#include "platform/rtl/Exceptions.h"

namespace sqlite {

namespace {
// A write of another connection holds the file only briefly; a lock held longer fails the statement
// with "database is locked" rather than freezing the window.
constexpr int kBusyTimeoutMs = 2000;
} // namespace

Connection::Statement::Statement(Connection& connection, const std::string& sql)
    : m_connection(connection), m_idle(connection.idleOf(sql)), m_stmt(connection.acquire(sql, m_idle)) {}

Connection::Statement::~Statement() {
    release(m_idle, m_stmt);
}

void Connection::Statement::bind(const std::vector<Variant>& params) {
    if (sqlite3_bind_parameter_count(m_stmt) != static_cast<int>(params.size()))
        throw EDatabaseError("Wrong number of parameters");
    for (size_t i = 0; i < params.size(); ++i)
        if (bindValue(m_stmt, static_cast<int>(i) + 1, params[i]) != SQLITE_OK)
            m_connection.raiseError();
}

bool Connection::Statement::step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    m_connection.raiseError();
}

Connection::Connection(const std::string& path, DbOpenMode mode) {
    const int create = mode == DbOpenMode::createIfMissing ? SQLITE_OPEN_CREATE : 0;
    const int rc = sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | create, nullptr);
    if (rc != SQLITE_OK) {
        const std::string message = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        sqlite3_close_v2(m_db);
        throw EDBEngineError(message);
    }
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    if (registerDecode(m_db) != SQLITE_OK) {
        const std::string message = sqlite3_errmsg(m_db);
        sqlite3_close_v2(m_db);
        throw EDBEngineError(message);
    }
}

Connection::~Connection() {
    for (auto& [sql, statements] : m_idle)
        for (sqlite3_stmt* stmt : statements)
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
    char* error = nullptr;
    if (sqlite3_exec(m_db, script.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : sqlite3_errmsg(m_db);
        sqlite3_free(error);
        throw EDBEngineError(message);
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
    execute(insert, inputs);
    const Variant row(static_cast<int64_t>(sqlite3_last_insert_rowid(m_db)));
    if (!outputs.empty()) {
        Cursor cursor(*this, "SELECT " + outputs + " FROM " + table + " WHERE rowid = ?1", {row});
        TakeRoutineOutputs(cursor, args, "RESULT");
    }
    execute("DELETE FROM " + table + " WHERE rowid = ?1", {row});
}

bool Connection::inTransaction() const {
    return sqlite3_get_autocommit(m_db) == 0;
}

void Connection::startTransaction() {
    executeScript("BEGIN");
}

void Connection::commit() {
    executeScript("COMMIT");
}

void Connection::rollback() {
    executeScript("ROLLBACK");
}

void Connection::raiseError() const {
    throw EDBEngineError(sqlite3_errmsg(m_db));
}

sqlite3_stmt* Connection::acquire(const std::string& sql, std::vector<sqlite3_stmt*>& idle) {
    if (!idle.empty()) {
        sqlite3_stmt* stmt = idle.back();
        idle.pop_back();
        return stmt;
    }
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.c_str(), static_cast<int>(sql.size()), &stmt, &tail) != SQLITE_OK)
        raiseError();
    if (!stmt)
        throw EDatabaseError("Empty SQL statement");
    return stmt;
}

void Connection::release(std::vector<sqlite3_stmt*>& idle, sqlite3_stmt* stmt) {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    idle.push_back(stmt);
}

} // namespace sqlite
