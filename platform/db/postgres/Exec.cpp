/*
 * Opens libpq connections with fixed session settings, runs statements with every parameter sent
 * as text, and turns each failing result into an EDBEngineError. The raise path is shared:
 * RaiseError checks the connection's state, so one lost mid-statement is reported through
 * RaiseConnectionLost with only the first line of its message. Pipelined statements go through
 * SendPipeline, which collects at most one result per statement. FirstFailure and RaiseFailure
 * then pick the first that failed, and PipelineOn joins the three steps. Drain and EndPipeline
 * read leftover results, so the connection can take new statements.
 */
#include "platform/db/postgres/Exec.h"

#include "platform/db/postgres/Types.h"
#include "platform/rtl/Exceptions.h"

namespace postgres {

namespace {
void ignoreNotice(void*, const char*) {}

std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}
} // namespace

PGconn* Connect(const std::string& conninfo, bool readOnly) {
    PGconn* conn = PQconnectdb(conninfo.c_str());
    // The message is read before PQfinish, because it lives in the connection that PQfinish frees.
    if (PQstatus(conn) != CONNECTION_OK) {
        const std::string message = ConnectionMessage(conn);
        PQfinish(conn);
        throw EDBEngineError(message);
    }
    // Server notices are dropped here instead of reaching libpq's default processor, which prints
    // them to stderr.
    PQsetNoticeProcessor(conn, ignoreNotice, nullptr);
    PQsetClientEncoding(conn, "UTF8");
    // A cursor over a long list is costed for all its rows, so the server would compile it with JIT
    // on every open although only a screenful is read: the compile costs more than the rows.
    const char* settings = readOnly
                               ? "SET DateStyle = ISO; SET jit = off; SET default_transaction_read_only = on"
                               : "SET DateStyle = ISO; SET jit = off";
    Result result(PQexec(conn, settings));
    return conn;
}

bool StillOpen(PGconn* conn) {
    // The first read takes the server's farewell message, the second meets the closed socket.
    return PQconsumeInput(conn) == 1 && PQconsumeInput(conn) == 1 && PQstatus(conn) == CONNECTION_OK;
}

TextParams::TextParams(const std::vector<Variant>& params) {
    m_texts.reserve(params.size());
    for (const Variant& param : params)
        m_texts.push_back(paramText(param));
    // The pointers are taken only after every text is stored: a later push_back could move short
    // strings and leave earlier pointers dangling. A null Variant becomes a null pointer, which
    // libpq sends as SQL NULL.
    for (size_t i = 0; i < params.size(); ++i)
        m_values.push_back(params[i].IsNull() ? nullptr : m_texts[i].c_str());
}

Result ExecOn(PGconn* conn, const std::string& sql, const std::vector<Variant>& params) {
    const TextParams values(params);
    // Null types let the server infer each parameter's type from its place, and null formats plus
    // the final 0 keep parameters and results as text.
    Result result(
        PQexecParams(conn, sql.c_str(), values.count(), nullptr, values.values(), nullptr, nullptr, 0));
    CheckResult(conn, result.get(), sql);
    return result;
}

void CheckResult(PGconn* conn, const PGresult* result, const std::string& sql) {
    const ExecStatusType status = PQresultStatus(result);
    // PGRES_SINGLE_TUPLE passes because a streamed reader checks each row's result here.
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_SINGLE_TUPLE)
        RaiseError(conn, result, sql);
}

void RaiseError(PGconn* conn, const PGresult* result, const std::string& sql) {
    const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    const std::string message = primary ? std::string(primary) : ConnectionMessage(conn);
    // The state is checked after the message is taken. For example "FATAL:  x\nmore" on a dead
    // connection raises the loss with reason "x", without SQLSTATE or statement.
    if (PQstatus(conn) == CONNECTION_BAD)
        RaiseConnectionLost(FirstLine(message));
    throw EDBEngineError(message, result ? ErrorCode(result) : std::string(), sql);
}

void RaiseConnectionLost(const std::string& reason) {
    throw EDBEngineError("Connection to the database lost: " + reason);
}

std::string ErrorCode(const PGresult* result) {
    const char* code = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    return code ? code : "";
}

std::string ConnectionMessage(const PGconn* conn) {
    return trimmed(PQerrorMessage(conn));
}

std::string FirstLine(const std::string& text) {
    std::string line = trimmed(text.substr(0, text.find('\n')));
    const std::string severity = "FATAL:  ";
    return line.starts_with(severity) ? line.substr(severity.size()) : line;
}

std::vector<Result> SendPipeline(PGconn* conn, const std::vector<PipelinedStatement>& statements) {
    bool sent = PQenterPipelineMode(conn) == 1;
    // A statement to prepare sends two messages, its Parse and then its execution; an empty
    // preparedName runs the text unnamed. Once any send fails, sent stays false and the later
    // sends are skipped.
    for (const PipelinedStatement& statement : statements) {
        const TextParams values(statement.params);
        const char* name = statement.preparedName.c_str();
        if (statement.prepare)
            sent = sent && PQsendPrepare(conn, name, statement.sql.c_str(), 0, nullptr) == 1;
        if (statement.preparedName.empty())
            sent = sent && PQsendQueryParams(conn, statement.sql.c_str(), values.count(), nullptr,
                                             values.values(), nullptr, nullptr, 0) == 1;
        else
            sent = sent &&
                   PQsendQueryPrepared(conn, name, values.count(), values.values(), nullptr, nullptr, 0) == 1;
    }
    sent = sent && PQpipelineSync(conn) == 1;
    // The answer to one message: its result, then a null that ends it.
    const auto next = [conn] {
        Result result(PQgetResult(conn));
        if (result)
            while (PGresult* extra = PQgetResult(conn))
                PQclear(extra);
        return result;
    };
    std::vector<Result> results;
    for (size_t i = 0; sent && i < statements.size() && PQstatus(conn) == CONNECTION_OK; ++i) {
        // A failed preparation stands in for its statement, whose own error result is read and
        // dropped, so results stays aligned one to one with statements.
        Result preparation = statements[i].prepare ? next() : Result();
        if (statements[i].prepare && !preparation)
            break;
        if (preparation && PQresultStatus(preparation.get()) != PGRES_COMMAND_OK) {
            next(); // the statement itself, skipped
            results.push_back(std::move(preparation));
            continue;
        }
        Result result = next();
        // A missing result ends the loop early, leaving results shorter than statements.
        if (!result)
            break;
        results.push_back(std::move(result));
    }
    if (sent && PQstatus(conn) == CONNECTION_OK)
        PQclear(PQgetResult(conn)); // the sync's answer
    PQexitPipelineMode(conn);
    return results;
}

size_t FirstFailure(const std::vector<Result>& results, const std::vector<PipelinedStatement>& statements) {
    for (size_t i = 0; i < statements.size(); ++i) {
        // A statement with no result counts as failed. For example, three statements with one OK
        // result give index 1.
        const ExecStatusType status =
            i < results.size() ? PQresultStatus(results[i].get()) : PGRES_FATAL_ERROR;
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
            return i;
    }
    return statements.size();
}

void RaiseFailure(PGconn* conn, const std::vector<Result>& results,
                  const std::vector<PipelinedStatement>& statements, size_t index) {
    // An index past the results gives a null result, and RaiseError then uses the connection's own
    // message.
    const PGresult* result = index < results.size() ? results[index].get() : nullptr;
    RaiseError(conn, result, statements[index].sql);
}

std::vector<Result> PipelineOn(PGconn* conn, const std::vector<PipelinedStatement>& statements) {
    std::vector<Result> results = SendPipeline(conn, statements);
    const size_t failed = FirstFailure(results, statements);
    if (failed < statements.size())
        RaiseFailure(conn, results, statements, failed);
    return results;
}

void Drain(PGconn* conn) {
    while (PGresult* result = PQgetResult(conn))
        PQclear(result);
}

void EndPipeline(PGconn* conn) {
    if (PQpipelineStatus(conn) == PQ_PIPELINE_OFF)
        return;
    // Up to the sync's answer; a null ends each statement's results, two in a row an idle pipeline.
    bool ended = false;
    while (PQstatus(conn) == CONNECTION_OK) {
        const Result result(PQgetResult(conn));
        // Reading stops at the sync's answer, at a second null in a row, or when the connection
        // goes bad.
        if ((result && PQresultStatus(result.get()) == PGRES_PIPELINE_SYNC) || (!result && ended))
            break;
        ended = !result;
    }
    PQexitPipelineMode(conn);
}

} // namespace postgres
