#pragma once
// How a connection waits for a lock another connection holds: it tries again after short sleeps of
// random length until the lock is free or the whole wait is over. SQLite's own busy timeout sleeps
// longer the longer it has waited (100 ms at a time after the first third of a second), so a writer
// that has waited a while sleeps through the moments the lock is free, and writers that came later
// take it before it until its wait runs out. SQLite's locks keep no queue either: a writer that
// takes the lock again the moment it gave it up keeps it from every waiter asleep at that moment.
// Short, random sleeps, and a writer that steps back briefly after a wait of its own, let the
// waiting writers of every process take the lock in turn.
#include <sqlite3.h>

#include <chrono>

namespace sqlite {

class BusyWait {
public:
    explicit BusyWait(std::chrono::milliseconds total) : m_total(total) {}
    BusyWait(const BusyWait&) = delete;
    BusyWait& operator=(const BusyWait&) = delete;

    // Makes the connection wait so; the connection must not outlive this.
    void install(sqlite3* db);
    // Called before the connection takes the write lock: when it had to wait since the last call,
    // other writers are likely waiting now, and one of them gets the lock before it is taken again.
    void giveWay();

private:
    // SQLite's busy handler: nonzero to try again.
    static int retry(void* self, int attempts);

    std::chrono::milliseconds m_total;
    std::chrono::steady_clock::time_point m_since; // when the current wait began
    bool m_waited = false;                         // since the last giveWay
};

} // namespace sqlite
