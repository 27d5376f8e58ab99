#pragma once
// The statements run prepared on one server connection, by their text: each is prepared at its
// first use under a name StatementCache keeps, and prepared anew when the server can no longer run
// it as prepared (a schema change altered its result columns, or a script discarded it). The
// parameters stay untyped, so the server infers each type from the statement as it does for one
// run unprepared. A statement prepared in a transaction outlives its rollback.
#include "platform/db/postgres/Exec.h"
#include "platform/db/postgres/StatementCache.h"

namespace postgres {

class PreparedStatements {
public:
    // Runs sql prepared on conn and returns its whole result; raises as ExecOn does.
    Result exec(PGconn* conn, const std::string& sql, const std::vector<Variant>& params);
    // Sends sql prepared on idle conn, its rows coming one result each, and returns the first: a
    // row, or the end of an empty result (conn is then idle again). Raises as ExecOn does, conn
    // left idle.
    Result firstRow(PGconn* conn, const std::string& sql, const std::vector<Variant>& params);
    // The server connection was replaced: nothing is prepared on the new one.
    void clear() { m_cache.clear(); }

private:
    // Prepares sql on conn under a new name, freeing the least recently used one when the cache is full.
    std::string prepare(PGconn* conn, const std::string& sql);
    // Whether the statement prepared as name failed because the server can no longer run it as
    // prepared: it is then forgotten, and true when it may be prepared anew and run again at once.
    bool preparedAnew(PGconn* conn, const std::string& sql, const std::string& name, const PGresult* result);

    StatementCache m_cache;
};

} // namespace postgres
