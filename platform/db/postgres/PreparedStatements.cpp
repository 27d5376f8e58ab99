#include "platform/db/postgres/PreparedStatements.h"

#include <optional>

namespace postgres {

namespace {
// The server's codes for a refused feature (among them "cached plan must not change result type")
// and for an unknown prepared statement.
constexpr const char* kChangedResult = "0A000";
constexpr const char* kUnknownStatement = "26000";
} // namespace

Result PreparedStatements::exec(PGconn* conn, const std::string& sql, const std::vector<Variant>& params) {
    const std::optional<std::string> cached = m_cache.find(sql);
    const std::string name = cached ? *cached : prepare(conn, sql);
    const TextParams values(params);
    Result result(PQexecPrepared(conn, name.c_str(), values.count(), values.values(), nullptr, nullptr, 0));
    if (cached && preparedAnew(conn, sql, name, result.get()))
        return exec(conn, sql, params);
    CheckResult(conn, result.get(), sql);
    return result;
}

Result PreparedStatements::firstRow(PGconn* conn, const std::string& sql,
                                    const std::vector<Variant>& params) {
    const std::optional<std::string> cached = m_cache.find(sql);
    const std::string name = cached ? *cached : prepare(conn, sql);
    const TextParams values(params);
    if (PQsendQueryPrepared(conn, name.c_str(), values.count(), values.values(), nullptr, nullptr, 0) != 1)
        RaiseError(conn, nullptr, sql);
    PQsetSingleRowMode(conn);
    Result first(PQgetResult(conn));
    if (PQresultStatus(first.get()) != PGRES_SINGLE_TUPLE)
        Drain(conn);
    if (cached && preparedAnew(conn, sql, name, first.get()))
        return firstRow(conn, sql, params);
    CheckResult(conn, first.get(), sql);
    return first;
}

std::string PreparedStatements::prepare(PGconn* conn, const std::string& sql) {
    std::string name = m_cache.nextName();
    CheckResult(conn, Result(PQprepare(conn, name.c_str(), sql.c_str(), 0, nullptr)).get(), sql);
    if (const std::optional<std::string> unused = m_cache.add(sql, name))
        ExecOn(conn, "DEALLOCATE " + *unused);
    return name;
}

// Run again at once only when its failure took no transaction with it.
bool PreparedStatements::preparedAnew(PGconn* conn, const std::string& sql, const std::string& name,
                                      const PGresult* result) {
    const std::string state = ErrorCode(result);
    const bool changed = state == kChangedResult;
    if (!changed && state != kUnknownStatement)
        return false;
    m_cache.forget(sql);
    if (PQtransactionStatus(conn) != PQTRANS_IDLE)
        return false;
    if (changed)
        ExecOn(conn, "DEALLOCATE " + name);
    return true;
}

} // namespace postgres
