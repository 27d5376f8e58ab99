#include "tests/faults/BackendKiller.h"

#include "platform/db/DbBackend.h"
#include "platform/db/postgres/Connection.h"

#include <chrono>

#include <poll.h>

namespace {
// Polls of the server's activity view: every 10 ms for at most 10 s.
constexpr int kPolls = 1000;
constexpr auto kPollInterval = std::chrono::milliseconds(10);

// The libpq connection under a PostgreSQL database, the only kind these tests kill. A static cast, as
// the driver's classes stay inside the platform library, their type information included.
PGconn* pgConnection(TDatabase& database) {
    return static_cast<postgres::Connection&>(database.Connection()).handle();
}

} // namespace

BackendKiller::BackendKiller(std::unique_ptr<TDatabase> connection) : m_connection(std::move(connection)) {}

BackendKiller::~BackendKiller() {
    joinWatch();
}

int64_t BackendKiller::backendOf(TDatabase& database) {
    return PQbackendPID(pgConnection(database));
}

void BackendKiller::terminate(int64_t pid) {
    pids("SELECT pg_terminate_backend($1)::INTEGER", pid);
    for (int poll = 0; poll < kPolls && !pids("SELECT pid FROM pg_stat_activity WHERE pid = $1", pid).empty();
         ++poll)
        std::this_thread::sleep_for(kPollInterval);
}

void BackendKiller::terminateConnectionOf(TDatabase& database) {
    PGconn* conn = pgConnection(database);
    terminate(PQbackendPID(conn));
    // The server lists the process as gone a moment before its socket closes.
    pollfd socket{PQsocket(conn), POLLRDHUP, 0};
    poll(&socket, 1, static_cast<int>(kPolls * kPollInterval.count()));
}

std::vector<int64_t> BackendKiller::holdersOf(const std::string& table) {
    return pids("SELECT DISTINCT l.pid FROM pg_locks l JOIN pg_class c ON c.oid = l.relation "
                "WHERE c.relnamespace = current_schema()::regnamespace AND c.relname = lower($1) "
                "AND l.pid <> pg_backend_pid()",
                table);
}

void BackendKiller::terminateWhenBlockedBy(int64_t locker) {
    m_watch = std::thread([this, locker] {
        for (int poll = 0; poll < kPolls; ++poll) {
            const std::vector<int64_t> waiting =
                pids("SELECT pid FROM pg_stat_activity WHERE $1 = ANY(pg_blocking_pids(pid))", locker);
            if (!waiting.empty()) {
                terminate(waiting.front());
                m_terminated = true;
                return;
            }
            std::this_thread::sleep_for(kPollInterval);
        }
        // Nothing waited: end the lock instead, so that a statement that waits unseen is let go.
        terminate(locker);
    });
}

bool BackendKiller::joinWatch() {
    if (m_watch.joinable())
        m_watch.join();
    return m_terminated;
}

std::vector<int64_t> BackendKiller::pids(const std::string& sql, const Variant& argument) {
    const auto cursor = m_connection->Connection().open(sql, {argument});
    std::vector<int64_t> found;
    std::vector<Variant> row;
    while (cursor->fetch(row))
        found.push_back(row.at(0).AsInteger());
    return found;
}
