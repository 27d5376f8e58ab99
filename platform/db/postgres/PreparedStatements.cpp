#include "platform/db/postgres/PreparedStatements.h"

#include <optional>

namespace postgres {

namespace {
// The server's codes for a refused feature (among them "cached plan must not change result type")
// and for an unknown prepared statement.
constexpr const char* kChangedResult = "0A000";
constexpr const char* kUnknownStatement = "26000";
} // namespace

void PreparedStatements::run(PGconn* conn, const std::vector<std::string>& lead,
                             const std::vector<DbStatement>& statements,
                             const std::function<void(size_t, Result)>& take) {
    static const std::vector<Variant> noParams;
    std::vector<PipelinedStatement> sent;
    for (const std::string& text : lead)
        sent.push_back({text, noParams});
    for (const DbStatement& statement : statements)
        sent.push_back(pipelined(conn, statement.sql, statement.params));
    if (sent.empty())
        return;
    std::vector<Result> results = SendPipeline(conn, sent);
    const size_t failed = FirstFailure(results, sent);
    // Sent again only without a lead: a transaction's BEGIN or savepoint must not run twice.
    if (failed < sent.size() && settle(conn, sent, results, failed) && lead.empty())
        return run(conn, lead, statements, take);
    for (size_t i = lead.size(); i < failed; ++i)
        take(i - lead.size(), std::move(results[i]));
    if (failed < sent.size())
        RaiseFailure(conn, results, sent, failed);
}

// A statement new on conn is prepared in the same round trip as its run: both go in a pipeline,
// which ends once its rows have been read (see EndPipeline).
Result PreparedStatements::firstRow(PGconn* conn, const std::string& sql,
                                    const std::vector<Variant>& params) {
    const PipelinedStatement statement = pipelined(conn, sql, params);
    const char* name = statement.preparedName.c_str();
    const TextParams values(params);
    bool sent = !statement.prepare ||
                (PQenterPipelineMode(conn) == 1 && PQsendPrepare(conn, name, sql.c_str(), 0, nullptr) == 1);
    sent = sent && PQsendQueryPrepared(conn, name, values.count(), values.values(), nullptr, nullptr, 0) == 1;
    sent = sent && (!statement.prepare || PQpipelineSync(conn) == 1);
    Result preparation(sent && statement.prepare ? PQgetResult(conn) : nullptr);
    if (preparation)
        Drain(conn);
    if (!sent || (statement.prepare && PQresultStatus(preparation.get()) != PGRES_COMMAND_OK)) {
        if (statement.prepare)
            m_cache.forget(sql);
        EndPipeline(conn);
        RaiseError(conn, preparation.get(), sql);
    }
    PQsetSingleRowMode(conn);
    Result first(PQgetResult(conn));
    if (PQresultStatus(first.get()) != PGRES_SINGLE_TUPLE) {
        Drain(conn);
        EndPipeline(conn);
    }
    if (!statement.prepare && preparedAnew(conn, sql, statement.preparedName, first.get()))
        return firstRow(conn, sql, params);
    CheckResult(conn, first.get(), sql);
    return first;
}

PipelinedStatement PreparedStatements::pipelined(PGconn* conn, const std::string& sql,
                                                 const std::vector<Variant>& params) {
    if (const std::optional<std::string> cached = m_cache.find(sql))
        return {sql, params, *cached};
    std::string name = m_cache.nextName();
    if (const std::optional<std::string> unused = m_cache.add(sql, name))
        ExecOn(conn, "DEALLOCATE " + *unused);
    return {sql, params, name, true};
}

bool PreparedStatements::settle(PGconn* conn, const std::vector<PipelinedStatement>& sent,
                                const std::vector<Result>& results, size_t failed) {
    for (size_t i = failed; i < sent.size(); ++i)
        if (sent[i].prepare)
            m_cache.forget(sent[i].sql);
    if (failed >= results.size() || sent[failed].prepare || sent[failed].preparedName.empty())
        return false;
    return preparedAnew(conn, sent[failed].sql, sent[failed].preparedName, results[failed].get());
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
