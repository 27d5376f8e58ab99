#pragma once
// The statements run prepared on one server connection, by their text: each is prepared at its
// first use under a name StatementCache keeps, in the same round trip as its first run, and
// prepared anew when the server can no longer run it as prepared (a schema change altered its
// result columns, or a script discarded it). The parameters stay untyped, so the server infers each
// type from the statement as it does for one run unprepared. A statement prepared in a transaction
// outlives its rollback.
#include "platform/db/DbBackend.h"
#include "platform/db/postgres/Exec.h"
#include "platform/db/postgres/StatementCache.h"

#include <functional>

namespace postgres {

class PreparedStatements {
public:
    // Runs statements prepared on conn in one round trip, behind the statements of lead sent as
    // they are (a transaction's BEGIN or a savepoint); hands the result of each to take in order and
    // raises the first failure, as ExecOn does, once the results before it were taken. When a
    // statement failed because the server can no longer run it as prepared, and that took no
    // transaction with it, it is prepared anew and the statements run again.
    void run(PGconn* conn, const std::vector<std::string>& lead, const std::vector<DbStatement>& statements,
             const std::function<void(size_t, Result)>& take);
    // Sends sql prepared on idle conn, its rows coming one result each, and returns the first: a
    // row, or the end of an empty result (conn is then idle again). Raises as ExecOn does, conn
    // left idle. A statement prepared on the way leaves conn in a pipeline until its rows have been
    // read: EndPipeline ends it.
    Result firstRow(PGconn* conn, const std::string& sql, const std::vector<Variant>& params);
    // The server connection was replaced: nothing is prepared on the new one.
    void clear() { m_cache.clear(); }

private:
    // sql as sent in a pipeline on conn: run under its prepared name, and prepared under it on the
    // way when it is new (freeing the least recently used one when the cache is full).
    PipelinedStatement pipelined(PGconn* conn, const std::string& sql, const std::vector<Variant>& params);
    // Takes note of a pipeline that failed at index failed (see FirstFailure): the statements it was
    // to prepare from there on are prepared at their next use, and so is the failed one when the
    // server can no longer run it as prepared. True when the pipeline may then be sent again at once.
    bool settle(PGconn* conn, const std::vector<PipelinedStatement>& sent, const std::vector<Result>& results,
                size_t failed);
    // Whether the statement prepared as name failed because the server can no longer run it as
    // prepared: it is then forgotten, and true when it may be prepared anew and run again at once.
    bool preparedAnew(PGconn* conn, const std::string& sql, const std::string& name, const PGresult* result);

    StatementCache m_cache;
};

} // namespace postgres
