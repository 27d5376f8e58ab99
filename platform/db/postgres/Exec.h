#pragma once
// Opening a libpq connection and running statements on it: parameters travel as text, and a
// failure is raised as EDBEngineError with the server's message, its SQLSTATE and the statement.
#include "platform/db/Variant.h"

#include <libpq-fe.h>

#include <memory>
#include <string>
#include <vector>

namespace postgres {

// A libpq result, cleared when it goes.
struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// A new server connection with the session settings of the driver (read-only for a reader).
// Raises EDBEngineError when the server refuses.
PGconn* Connect(const std::string& conninfo, bool readOnly);
// Whether a connection idle outside a transaction is still open, reading what the server sent
// meanwhile without waiting.
bool StillOpen(PGconn* conn);

// Parameters in the text form libpq sends them in, null for NULL.
class TextParams {
public:
    explicit TextParams(const std::vector<Variant>& params);
    TextParams(const TextParams&) = delete;
    TextParams& operator=(const TextParams&) = delete;

    int count() const { return static_cast<int>(m_values.size()); }
    const char* const* values() const { return m_values.data(); }

private:
    std::vector<std::string> m_texts;
    std::vector<const char*> m_values;
};

// One statement sent in a pipeline: its text and its parameters; for one run as a prepared
// statement, the name it is prepared under, and whether it is prepared under it on the way.
struct PipelinedStatement {
    std::string sql;
    const std::vector<Variant>& params;
    std::string preparedName = {};
    bool prepare = false;
};

// Sends statements to conn in one round trip and reads every answer, raising nothing: the result
// of each statement in order (a statement whose preparation failed answers with that failure), as
// far as they arrived before a lost connection. After a failure the server skips the rest, and
// each is answered as aborted.
std::vector<Result> SendPipeline(PGconn* conn, const std::vector<PipelinedStatement>& statements);
// The index of the first statement whose result is a failure or missing; statements.size() when
// every one succeeded.
size_t FirstFailure(const std::vector<Result>& results, const std::vector<PipelinedStatement>& statements);
// Raises the failure of the statement at index (from FirstFailure) as CheckResult does, or as a
// lost connection when its answer never came.
[[noreturn]] void RaiseFailure(PGconn* conn, const std::vector<Result>& results,
                               const std::vector<PipelinedStatement>& statements, size_t index);
// Sends statements to conn in one round trip and returns their results in order; raises the
// error of the first that failed once every answer is read.
std::vector<Result> PipelineOn(PGconn* conn, const std::vector<PipelinedStatement>& statements);
// Runs one statement with text parameters on conn; raises as CheckResult does.
Result ExecOn(PGconn* conn, const std::string& sql, const std::vector<Variant>& params = {});
// Raises EDBEngineError with the server's message and code when result, of sql, is no row, no
// rows and no success.
void CheckResult(PGconn* conn, const PGresult* result, const std::string& sql);
// Raises the failure of sql on conn: result's, or the connection's when result is null.
[[noreturn]] void RaiseError(PGconn* conn, const PGresult* result, const std::string& sql);
// Raises the error of a use that met a lost connection: "Connection to the database lost: " and why.
[[noreturn]] void RaiseConnectionLost(const std::string& reason);
// The server's code of a failure ("" for none).
std::string ErrorCode(const PGresult* result);
// libpq's message of conn's last failure, without the line end it puts after it.
std::string ConnectionMessage(const PGconn* conn);
// The first line of libpq's message, without the severity it puts in front of a server's message.
std::string FirstLine(const std::string& text);
// Reads and drops every result still to come on conn (in a pipeline: of its current statement).
void Drain(PGconn* conn);
// Ends the pipeline conn is in, reading and dropping what is left of it; a connection in none is
// left as it is.
void EndPipeline(PGconn* conn);

} // namespace postgres
