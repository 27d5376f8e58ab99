/*
 * Runs the raw statements on PostgreSQL through libpq, sending every parameter as text. The
 * constructor prepares four named statements, which exec then runs by name; other statements go
 * through PQexecParams. Documents reads the list through a cursor inside its own transaction. Save
 * wraps all its changes in one transaction, which is rolled back on any exception before it is
 * rethrown.
 */
#include "bench/RawPostgres.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <tuple>

namespace {

// %.17g prints enough digits for the text to parse back to the same double: 12.5 gives "12.5".
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

} // namespace

RawPostgres::RawPostgres(const std::string& conninfo) : m_conn(PQconnectdb(conninfo.c_str())) {
    if (PQstatus(m_conn) != CONNECTION_OK)
        throw std::runtime_error(PQerrorMessage(m_conn));
    // The count is the number of $n parameters; lock gets FOR UPDATE so the rows it reads stay
    // locked until Save commits or rolls back.
    for (const auto& [name, sql, count] : {std::tuple{"lines", std::string(RawSql::Lines), 2},
                                           std::tuple{"lock", std::string(RawSql::Lock) + " FOR UPDATE", 3},
                                           std::tuple{"modify", std::string(RawSql::Modify), 6},
                                           std::tuple{"delete", std::string(RawSql::Delete), 3}}) {
        PGresult* result = PQprepare(m_conn, name, sql.c_str(), count, nullptr);
        const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
        PQclear(result);
        if (!ok)
            throw std::runtime_error(PQerrorMessage(m_conn));
    }
}

RawPostgres::~RawPostgres() {
    PQfinish(m_conn);
}

PGresult* RawPostgres::exec(const std::string& sql, const std::vector<std::string>& params,
                            const char* name) {
    std::vector<const char*> values;
    for (const std::string& param : params)
        values.push_back(param.c_str());
    const int count = static_cast<int>(values.size());
    // Parameters go as text with no types given, so the server infers them; the pointers stay
    // valid because params outlives the call.
    PGresult* result =
        name ? PQexecPrepared(m_conn, name, count, values.data(), nullptr, nullptr, 0)
             : PQexecParams(m_conn, sql.c_str(), count, nullptr, values.data(), nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(result);
    // Both statuses count as success, so commands and queries share this path; the caller must
    // PQclear the returned result.
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        const std::string message = PQerrorMessage(m_conn);
        PQclear(result);
        throw std::runtime_error(message);
    }
    return result;
}

std::vector<double> RawPostgres::Documents(const std::string& company, int rows) {
    run("BEGIN");
    // A cursor declared without WITH HOLD exists only inside a transaction, hence the BEGIN before
    // it.
    PQclear(exec(std::string("DECLARE LIST NO SCROLL CURSOR FOR ") + RawSql::Documents, {company}));
    std::vector<double> numbers;
    // With rows of -1, batches of 1000 run until one comes back short: 2500 documents take fetches
    // of 1000, 1000 and 500. Any other rows value fetches that many once.
    const int batch = rows < 0 ? 1000 : rows;
    for (;;) {
        PGresult* result = exec("FETCH FORWARD " + std::to_string(batch) + " FROM LIST");
        const int fetched = PQntuples(result);
        for (int row = 0; row < fetched; ++row)
            numbers.push_back(std::atof(PQgetvalue(result, row, 1)));
        PQclear(result);
        if (rows >= 0 || fetched < batch)
            break;
    }
    run("CLOSE LIST");
    run("COMMIT");
    return numbers;
}

int RawPostgres::Lines(const std::string& company, double value) {
    PGresult* result = exec("", {company, number(value)}, "lines");
    const int count = PQntuples(result);
    PQclear(result);
    return count;
}

void RawPostgres::Save(const std::string& company, double value, const std::vector<LineChange>& changes) {
    run("BEGIN");
    try {
        for (const LineChange& change : changes) {
            PGresult* lock = exec("", {company, number(value), change.item}, "lock");
            const int found = PQntuples(lock);
            PQclear(lock);
            if (found != 1)
                throw std::runtime_error("changed by another user");
            PGresult* result = change.remove ? exec("", {company, number(value), change.item}, "delete")
                                             : exec("",
                                                    {number(change.price), number(change.amount),
                                                     number(change.tax), company, number(value), change.item},
                                                    "modify");
            const std::string affected = PQcmdTuples(result);
            PQclear(result);
            // PQcmdTuples gives the affected row count as text, so exactly one row is required.
            if (affected != "1")
                throw std::runtime_error("Update failed");
        }
        run("COMMIT");
    } catch (...) {
        run("ROLLBACK");
        throw;
    }
}
