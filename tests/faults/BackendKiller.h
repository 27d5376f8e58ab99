#pragma once
// Ends PostgreSQL server processes of the test database as an administrator does, with
// pg_terminate_backend from a connection of its own, and waits (bounded) until they are gone. It can
// also watch, on a thread of its own, for a statement that waits for a lock and end that one.
#include "platform/db/TDatabase.h"
#include "platform/db/Variant.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class BackendKiller {
public:
    explicit BackendKiller(std::unique_ptr<TDatabase> connection);
    ~BackendKiller();

    // The server process of a database's connection.
    static int64_t backendOf(TDatabase& database);
    // Ends one server process and waits until it is gone.
    void terminate(int64_t pid);
    // Ends the server process of a database's connection and waits until the close reaches it.
    void terminateConnectionOf(TDatabase& database);
    // The other server processes that hold a lock on a table of the test schema.
    std::vector<int64_t> holdersOf(const std::string& table);
    // From now on, ends the first server process found waiting for a lock that locker holds; when
    // none is found within the bounded wait, ends the locker instead.
    void terminateWhenBlockedBy(int64_t locker);
    // Waits for the watch to end (bounded); true when it ended a process.
    bool joinWatch();

private:
    std::vector<int64_t> pids(const std::string& sql, const Variant& argument);

    std::unique_ptr<TDatabase> m_connection; // used by the watch thread alone while it runs
    std::thread m_watch;
    std::atomic<bool> m_terminated{false};
};
