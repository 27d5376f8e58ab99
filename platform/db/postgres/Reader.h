#pragma once
// A further connection that runs one cursor's query at a time, with the statements prepared on it
// and the means to cancel the query it runs; pooled by its connection between cursors. Its sessions
// are read-only, so a query that would write fails rather than change the database unseen.
#include "platform/db/postgres/PreparedStatements.h"

#include <libpq-fe.h>

#include <chrono>
#include <memory>

namespace postgres {

struct Reader {
    explicit Reader(PGconn* connection) : conn(connection), cancel(PQgetCancel(connection)) {}
    ~Reader() {
        PQfreeCancel(cancel);
        PQfinish(conn);
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    PGconn* conn;
    PreparedStatements statements; // on conn
    PGcancel* cancel;
    // When it last talked to the server for its cursor, or was given back to the pool.
    std::chrono::steady_clock::time_point lastUse = std::chrono::steady_clock::now();
};

using ReaderPtr = std::unique_ptr<Reader>;

} // namespace postgres
