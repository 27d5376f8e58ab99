/*
 * Runs the raw statements on SQLite through the sqlite3 C API. The constructor opens an existing
 * file, registers decode and prepares the line, lock, modify and delete statements. Lines and Save
 * reuse those statements, binding new values and resetting after each use; Documents prepares its
 * statement on every call. readRow touches every column of each row, so the benchmark counts the
 * same reading work a program using the results would do.
 */
#include "bench/RawSqlite.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string_view>

namespace {

// decode(value, search, result, default), as the data layer registers it on its connections.
void decode(sqlite3_context* context, int, sqlite3_value** argv) {
    // The types are taken before sqlite3_value_text converts the values; two NULLs count as equal.
    const bool bothNull =
        sqlite3_value_type(argv[0]) == SQLITE_NULL && sqlite3_value_type(argv[1]) == SQLITE_NULL;
    const unsigned char* value = sqlite3_value_text(argv[0]);
    const unsigned char* search = sqlite3_value_text(argv[1]);
    // Otherwise the values are compared as text, so a NULL never matches a value:
    // decode('ZM','ZM',a,b) gives a, decode(NULL,'ZM',a,b) gives b.
    const bool equal = bothNull || (value && search &&
                                    std::string_view(reinterpret_cast<const char*>(value)) ==
                                        reinterpret_cast<const char*>(search));
    sqlite3_result_value(context, argv[equal ? 2 : 3]);
}

// Reads every column of the current row by its stored type, as a program would use it.
void readRow(sqlite3_stmt* statement) {
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        if (sqlite3_column_type(statement, column) == SQLITE_TEXT)
            benchmark::DoNotOptimize(sqlite3_column_text(statement, column));
        else
            benchmark::DoNotOptimize(sqlite3_column_double(statement, column));
    }
}

void bindText(sqlite3_stmt* statement, int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the string may go away after binding.
    sqlite3_bind_text(statement, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

} // namespace

RawSqlite::RawSqlite(const std::string& fileName) {
    // Without SQLITE_OPEN_CREATE, a missing file fails to open instead of being created.
    if (sqlite3_open_v2(fileName.c_str(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open " + fileName);
    RegisterDecode(m_db);
    m_lines = prepare(RawSql::Lines);
    m_lock = prepare(RawSql::Lock);
    m_modify = prepare(RawSql::Modify);
    m_delete = prepare(RawSql::Delete);
}

RawSqlite::~RawSqlite() {
    for (sqlite3_stmt* statement : {m_lines, m_lock, m_modify, m_delete})
        sqlite3_finalize(statement);
    sqlite3_close_v2(m_db);
}

void RawSqlite::RegisterDecode(sqlite3* db) {
    sqlite3_create_function(db, "decode", 4, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, decode, nullptr,
                            nullptr);
}

sqlite3_stmt* RawSqlite::prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(m_db));
    return statement;
}

void RawSqlite::exec(const char* sql) {
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(m_db));
}

// Reset comes before the checks so the prepared statement can run again after a throw; success
// needs SQLITE_DONE and exactly one changed row.
void RawSqlite::run(sqlite3_stmt* statement) {
    const int result = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (result != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(m_db));
    if (sqlite3_changes(m_db) != 1)
        throw std::runtime_error("Update failed");
}

std::vector<double> RawSqlite::Documents(const std::string& company, int rows) {
    sqlite3_stmt* statement = prepare(RawSql::Documents);
    bindText(statement, 1, company);
    std::vector<double> numbers;
    // The row limit is tested before stepping, so with rows of 20 no 21st row is stepped; column 1
    // is the document number.
    while ((rows < 0 || static_cast<int>(numbers.size()) < rows) && sqlite3_step(statement) == SQLITE_ROW) {
        readRow(statement);
        numbers.push_back(sqlite3_column_double(statement, 1));
    }
    sqlite3_finalize(statement);
    return numbers;
}

int RawSqlite::Lines(const std::string& company, double number) {
    bindText(m_lines, 1, company);
    sqlite3_bind_double(m_lines, 2, number);
    int count = 0;
    for (; sqlite3_step(m_lines) == SQLITE_ROW; ++count)
        readRow(m_lines);
    // Resetting lets the next call bind new values to the same statement.
    sqlite3_reset(m_lines);
    return count;
}

void RawSqlite::Save(const std::string& company, double number, const std::vector<LineChange>& changes) {
    exec("BEGIN");
    try {
        for (const LineChange& change : changes) {
            bindText(m_lock, 1, company);
            sqlite3_bind_double(m_lock, 2, number);
            bindText(m_lock, 3, change.item);
            const bool found = sqlite3_step(m_lock) == SQLITE_ROW;
            if (found)
                readRow(m_lock);
            // Reset before the throw, so the lock statement stays usable for the next Save.
            sqlite3_reset(m_lock);
            if (!found)
                throw std::runtime_error("changed by another user");
            sqlite3_stmt* statement = change.remove ? m_delete : m_modify;
            // Modify binds price, amount and tax at 1 to 3 and the key at 4 to 6; delete binds
            // only the key, at 1 to 3.
            int index = 1;
            if (!change.remove) {
                for (double value : {change.price, change.amount, change.tax})
                    sqlite3_bind_double(statement, index++, value);
            }
            bindText(statement, index++, company);
            sqlite3_bind_double(statement, index++, number);
            bindText(statement, index, change.item);
            run(statement);
        }
        exec("COMMIT");
    } catch (...) {
        exec("ROLLBACK");
        throw;
    }
}
