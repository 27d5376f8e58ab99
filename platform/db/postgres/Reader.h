#pragma once
// A further connection that runs one cursor's query at a time, with the statements prepared on it
// and the means to cancel the query it runs; pooled by its connection between cursors.
#include "platform/db/postgres/StatementCache.h"

#include <libpq-fe.h>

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
    StatementCache statements; // prepared on conn
    PGcancel* cancel;
};

using ReaderPtr = std::unique_ptr<Reader>;

} // namespace postgres
