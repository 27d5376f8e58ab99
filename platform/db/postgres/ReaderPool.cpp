#include "platform/db/postgres/ReaderPool.h"

#include "platform/db/postgres/Cursor.h"
#include "platform/db/postgres/Exec.h"
#include "platform/rtl/Exceptions.h"

#include <QAbstractEventDispatcher>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace postgres {

namespace {
constexpr std::chrono::milliseconds kDefaultIdleTime{10000};

std::chrono::milliseconds idleTimeSetting() {
    const char* setting = std::getenv("MOCUNA_PG_READER_IDLE");
    // Seconds with a '.', whatever the C library's locale (the host's Qt application sets it from
    // the environment, and strtod would then stop at the '.' under a decimal comma).
    double seconds = 0;
    if (setting)
        std::from_chars(setting, setting + std::strlen(setting), seconds);
    if (!(seconds > 0 && seconds < 1e6))
        return kDefaultIdleTime;
    return std::max(std::chrono::milliseconds(1),
                    std::chrono::milliseconds(static_cast<long long>(seconds * 1000)));
}
} // namespace

ReaderPool::ReaderPool(std::string conninfo, const std::vector<Cursor*>& cursors)
    : m_conninfo(std::move(conninfo)), m_cursors(cursors), m_idleTime(idleTimeSetting()) {
    m_idleCheck.setSingleShot(true);
    QObject::connect(&m_idleCheck, &QTimer::timeout, [this] { closeIdle(); });
}

ReaderPtr ReaderPool::take() {
    // A reader whose rollback is still unanswered would make this use wait a round trip for it,
    // while one given back earlier has its answer already: that one serves first.
    const auto answered = std::find_if(m_idle.rbegin(), m_idle.rend(), [](const ReaderPtr& reader) {
        return PQconsumeInput(reader->conn) == 1 && PQisBusy(reader->conn) == 0;
    });
    if (answered != m_idle.rend())
        std::iter_swap(answered, m_idle.rbegin());
    while (!m_idle.empty()) {
        ReaderPtr reader = std::move(m_idle.back());
        m_idle.pop_back();
        if (ready(reader->conn))
            return reader;
    }
    try {
        return std::make_unique<Reader>(Connect(m_conninfo, true));
    } catch (const EDBEngineError& error) {
        // The server is down or refuses: told as every other command meeting it tells it.
        RaiseConnectionLost(FirstLine(error.Message));
    }
}

bool ReaderPool::ready(PGconn* reader) {
    bool rolledBack = true;
    while (PGresult* result = PQgetResult(reader)) {
        rolledBack = rolledBack && PQresultStatus(result) == PGRES_COMMAND_OK;
        PQclear(result);
    }
    return rolledBack && StillOpen(reader) && PQtransactionStatus(reader) == PQTRANS_IDLE;
}

void ReaderPool::giveBack(ReaderPtr reader) {
    PGconn* conn = reader->conn;
    stopQuery(*reader);
    // Nobody waits for a cursor's rollback: its answer is read when the reader is taken again.
    const bool ended = PQtransactionStatus(conn) == PQTRANS_IDLE || PQsendQuery(conn, "ROLLBACK") == 1;
    if (PQstatus(conn) == CONNECTION_OK && ended) {
        reader->lastUse = std::chrono::steady_clock::now();
        m_idle.push_back(std::move(reader));
        watch();
    }
}

void ReaderPool::watch() {
    // Without an event loop (a tool that only reads) nothing could wait for the timer.
    if (!m_idleCheck.isActive() && QAbstractEventDispatcher::instance())
        m_idleCheck.start(m_idleTime);
}

void ReaderPool::closeIdle() {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point now = Clock::now();
    const Clock::time_point idleSince = now - m_idleTime;
    std::erase_if(m_idle, [idleSince](const ReaderPtr& reader) { return reader->lastUse <= idleSince; });
    std::optional<Clock::time_point> oldest;
    const auto watchFrom = [&oldest](Clock::time_point lastUse) {
        oldest = std::min(oldest.value_or(lastUse), lastUse);
    };
    for (Cursor* cursor : m_cursors) {
        if (const Reader* reader = cursor->reader(); reader && reader->lastUse <= idleSince)
            cursor->park();
        if (const Reader* reader = cursor->reader())
            watchFrom(reader->lastUse);
    }
    for (const ReaderPtr& reader : m_idle)
        watchFrom(reader->lastUse);
    if (oldest)
        m_idleCheck.start(std::chrono::ceil<std::chrono::milliseconds>(*oldest + m_idleTime - now));
}

void ReaderPool::recordLength(const std::string& sql, bool isShort) {
    if (!isShort) {
        m_shortQueries.erase(sql);
        return;
    }
    // Queries differ by their text alone (values are parameters): the bound is never met in use.
    if (m_shortQueries.size() >= kShortQueriesKept)
        m_shortQueries.clear();
    m_shortQueries.insert(sql);
}

// Rows that already arrived are read through rather than cancelled. A cancel that reaches the
// server after the query's end is ignored there, since the server then waits for the next query.
int ReaderPool::stopQuery(Reader& reader) {
    PGconn* conn = reader.conn;
    int rows = 0;
    while (!PQisBusy(conn) || (PQconsumeInput(conn) == 1 && !PQisBusy(conn))) {
        const Result result(PQgetResult(conn));
        if (!result) {
            EndPipeline(conn);
            return rows;
        }
        rows += PQresultStatus(result.get()) == PGRES_SINGLE_TUPLE;
    }
    char error[256];
    PQcancel(reader.cancel, error, sizeof error);
    Drain(conn);
    EndPipeline(conn);
    return -1;
}

} // namespace postgres
