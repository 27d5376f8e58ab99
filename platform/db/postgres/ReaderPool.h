#pragma once
// The readers of one PostgreSQL connection, connected with its settings: idle ones are kept for
// reuse, and a reader left idle for the idle time (see the constructor) is closed, pooled or still
// holding a cursor's unsent rows, so that no half-read list holds a transaction, a snapshot or a
// session on the server while nobody reads it; that cursor goes on later on a fresh reader. It also
// remembers which queries were short last time, so that they run streamed.
#include "platform/db/postgres/Reader.h"

#include <QTimer>

#include <chrono>
#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

namespace postgres {

class Cursor;

class ReaderPool {
public:
    // cursors are the open cursors of the connection, whose readers it watches too. The idle time
    // is MOCUNA_PG_READER_IDLE seconds (fractions allowed) when set to a positive number, else 10
    // seconds.
    ReaderPool(std::string conninfo, const std::vector<Cursor*>& cursors);
    ReaderPool(const ReaderPool&) = delete;
    ReaderPool& operator=(const ReaderPool&) = delete;

    // A reader for one cursor, idle (one whose rollback has been answered first) or newly
    // connected; given back when the cursor is done, its query stopped and its transaction rolled
    // back without waiting (a reader broken, or whose rollback failed, is closed instead).
    ReaderPtr take();
    void giveBack(ReaderPtr reader);
    // Makes sure idle readers are looked at within the idle time (called when a reader goes idle).
    void watch();
    // The server restarted: the pooled readers went with it.
    void clear() { m_idle.clear(); }
    // Whether the last run of a query on a reader ended within a cursor's first batch.
    bool shortQuery(const std::string& sql) const { return m_shortQueries.contains(sql); }
    void recordLength(const std::string& sql, bool isShort);
    // Ends the query a reader still sends rows of, leaving the reader idle (or broken); returns the
    // rows that had already arrived, or -1 when the query was still running and was cancelled.
    static int stopQuery(Reader& reader);

private:
    // Whether a pooled reader is fit to serve: its rollback answered and it is still open.
    static bool ready(PGconn* reader);
    // Closes the readers idle for the idle time (parking their cursors) and watches the others.
    void closeIdle();

    std::string m_conninfo;
    const std::vector<Cursor*>& m_cursors;
    std::vector<ReaderPtr> m_idle;
    std::chrono::milliseconds m_idleTime;
    QTimer m_idleCheck;
    static constexpr std::size_t kShortQueriesKept = 1000;
    std::unordered_set<std::string> m_shortQueries;
};

} // namespace postgres
