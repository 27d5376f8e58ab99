#include "platform/db/postgres/Cursor.h"

#include "platform/db/postgres/Types.h"
#include "platform/rtl/Exceptions.h"

#include <algorithm>

namespace postgres {

namespace {
// The first batch serves a screenful; later ones are larger to keep round trips few.
constexpr int kFirstBatch = 100;
constexpr int kLaterBatch = 1000;
const std::vector<Variant> kNoParams;

std::optional<std::string> valueText(const PGresult* batch, int row, int column) {
    if (PQgetisnull(batch, row, column))
        return std::nullopt;
    return std::string(PQgetvalue(batch, row, column), static_cast<size_t>(PQgetlength(batch, row, column)));
}
} // namespace

Cursor::Cursor(Connection& connection, const std::string& sql, const std::vector<Variant>& params)
    : m_connection(connection), m_onReader(!connection.inTransaction()), m_sql(sql) {
    m_inTransaction = !m_onReader;
    if (m_onReader) {
        m_params = params;
        m_reader = connection.readers().take();
        m_conn = m_reader->conn;
        m_streaming = connection.readers().shortQuery(sql);
    } else {
        m_conn = connection.live();
    }
    m_serverDone = false;
    m_connection.addCursor(this);
    try {
        if (m_streaming)
            stream(params);
        else
            declare(params, 0);
    } catch (...) {
        m_connection.removeCursor(this);
        finish();
        throw;
    }
    heardFromServer();
}

// The declaration and the first batch travel in one round trip (with a reader's BEGIN). After a
// break, the rows received before but the last are passed over on the server, and the last is read
// again to find the place.
void Cursor::declare(const std::vector<Variant>& params, int skip) {
    m_name = m_connection.nextCursorName();
    std::vector<PipelinedStatement> statements;
    if (m_onReader)
        statements.push_back({"BEGIN", kNoParams});
    statements.push_back(
        {"DECLARE " + m_name + " NO SCROLL CURSOR " + (m_onReader ? "" : "WITH HOLD ") + "FOR " + m_sql,
         params});
    if (skip > 1)
        statements.push_back({"MOVE FORWARD " + std::to_string(skip - 1) + " IN " + m_name, kNoParams});
    const int batch = skip > 0 ? kLaterBatch : kFirstBatch;
    statements.push_back({fetchText(batch), kNoParams});
    m_received = std::max(skip - 1, 0);
    takeBatch(std::move(PipelineOn(m_conn, statements).back()), batch);
    m_nextBatch = kLaterBatch;
    if (skip > 0)
        passLastReceived();
    else if (m_onReader)
        m_connection.readers().recordLength(m_sql, m_serverDone);
}

void Cursor::stream(const std::vector<Variant>& params) {
    takeRow(m_reader->statements.firstRow(m_conn, m_sql, params));
}

Cursor::Cursor(Connection& connection, Result result) : m_connection(connection) {
    describe(result.get());
    m_batches.push_back(std::move(result));
}

Cursor::~Cursor() {
    m_connection.removeCursor(this);
    finish();
}

bool Cursor::fetch(std::vector<Variant>& row) {
    while (!m_batches.empty() && m_row >= PQntuples(m_batches.front().get())) {
        const PGresult* batch = m_batches.front().get();
        // The last row received finds the place again should the reader have to be replaced.
        if (m_batches.size() == 1 && m_onReader && !m_serverDone && m_row > 0) {
            m_lastReceived.resize(m_columns.size());
            for (size_t i = 0; i < m_columns.size(); ++i)
                m_lastReceived[i] = valueText(batch, m_row - 1, static_cast<int>(i));
        }
        m_batches.pop_front();
        m_row = 0;
    }
    if (m_batches.empty() && !m_serverDone)
        readMore(m_readingAll ? 0 : m_nextBatch);
    if (m_batches.empty() && m_lost) {
        m_lost = false; // reported once; the cursor then ends with the rows it had
        RaiseConnectionLost("the rows not yet read are gone");
    }
    if (m_batches.empty())
        return false;
    const PGresult* batch = m_batches.front().get();
    row.resize(m_columns.size());
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const int column = static_cast<int>(i);
        row[i] = PQgetisnull(batch, m_row, column) ? Variant()
                                                   : readValue(PQgetvalue(batch, m_row, column), m_types[i]);
    }
    ++m_row;
    return true;
}

void Cursor::readMore(int count) {
    if (!m_parked) {
        try {
            if (m_streaming)
                readRow();
            else
                fetchBatch(count);
            heardFromServer();
            return;
        } catch (const EDBEngineError&) {
            if (!m_reader)
                throw;
        }
        // A reader holds nothing that could be lost: whatever ended its session or its statement
        // (an administrator's timeout, say), a fresh reader goes on from here.
        letGoOfReader(true);
    }
    try {
        resume();
    } catch (...) {
        // Reported once: the rows that did arrive stay readable.
        finish();
        throw;
    }
    heardFromServer();
}

void Cursor::park() {
    if (m_reader && !m_serverDone)
        letGoOfReader(false);
}

void Cursor::letGoOfReader(bool keepForReuse) {
    ReaderPool::stopQuery(*m_reader);
    if (keepForReuse)
        m_connection.readers().giveBack(std::move(m_reader));
    m_reader.reset();
    m_conn = nullptr;
    m_streaming = false;
    m_parked = true;
}

void Cursor::resume() {
    m_reader = m_connection.readers().take();
    m_conn = m_reader->conn;
    m_parked = false;
    declare(m_params, m_received);
}

void Cursor::passLastReceived() {
    if (m_batches.empty() || m_lastReceived.size() != m_columns.size())
        return;
    const PGresult* batch = m_batches.front().get();
    const int rows = PQntuples(batch);
    // Rows added before the place move it on; when the row is gone (or changed), the batch is taken
    // from where it stood.
    for (int row = 0; row < rows; ++row) {
        bool same = true;
        for (size_t i = 0; same && i < m_columns.size(); ++i)
            same = valueText(batch, row, static_cast<int>(i)) == m_lastReceived[i];
        if (same) {
            m_row = row + 1;
            return;
        }
    }
}

void Cursor::heardFromServer() {
    if (!m_reader || m_serverDone)
        return;
    m_reader->lastUse = std::chrono::steady_clock::now();
    m_connection.readers().watch();
}

void Cursor::transactionRollingBack(bool usable) {
    if (usable)
        bufferAll();
    m_serverDone = true;
}

void Cursor::connectionLost() {
    if (m_onReader)
        return;
    m_lost = !m_serverDone;
    m_serverDone = true;
    m_conn = nullptr;
}

void Cursor::releaseReader() {
    if (m_reader)
        bufferAll();
}

void Cursor::bufferAll() {
    while (!m_serverDone)
        readMore(0);
}

void Cursor::describe(const PGresult* result) {
    const int count = PQnfields(result);
    m_columns.clear();
    m_types.clear();
    for (int i = 0; i < count; ++i) {
        const Oid type = PQftype(result, i);
        m_types.push_back(type);
        m_columns.push_back({PQfname(result, i), oidType(type), oidSize(type, PQfmod(result, i))});
    }
}

void Cursor::readRow() {
    Result result(PQgetResult(m_conn));
    // The end of the answer is read first: a server that ended the connection says so after its
    // message, and the failure is then told as the loss it is.
    if (PQresultStatus(result.get()) != PGRES_SINGLE_TUPLE)
        Drain(m_conn);
    CheckResult(m_conn, result.get(), m_sql);
    takeRow(std::move(result));
}

void Cursor::takeRow(Result result) {
    if (m_columns.empty())
        describe(result.get());
    if (PQresultStatus(result.get()) != PGRES_SINGLE_TUPLE) {
        finish();
        return;
    }
    m_batches.push_back(std::move(result));
    ++m_received;
}

std::string Cursor::fetchText(int count) const {
    return "FETCH " + (count > 0 ? "FORWARD " + std::to_string(count) : std::string("ALL")) + " FROM " +
           m_name;
}

void Cursor::fetchBatch(int count) {
    Result batch;
    try {
        batch = ExecOn(m_conn, fetchText(count));
    } catch (...) {
        // Reported once: the rows that did arrive stay readable, and the server is not asked again.
        // A reader's cursor is left to its caller, which replaces the reader.
        if (!m_onReader)
            finish();
        throw;
    }
    takeBatch(std::move(batch), count);
}

void Cursor::takeBatch(Result batch, int count) {
    if (m_columns.empty())
        describe(batch.get());
    const int rows = PQntuples(batch.get());
    m_received += rows;
    if (rows > 0)
        m_batches.push_back(std::move(batch));
    if (count == 0 || rows < count)
        finish();
}

void Cursor::finish() {
    if (m_serverDone && !m_reader)
        return;
    const bool running = !m_serverDone;
    m_serverDone = true;
    m_parked = false;
    if (m_streaming && running) {
        // Longer than a first batch, or closed while the server still sent rows: its next runs go
        // through a server cursor.
        const int rest = ReaderPool::stopQuery(*m_reader);
        m_connection.readers().recordLength(m_sql, rest >= 0 && m_received + rest <= kFirstBatch);
    }
    if (m_reader) {
        m_connection.readers().giveBack(std::move(m_reader));
        m_conn = nullptr;
        return;
    }
    if (m_onReader)
        return; // parked: nothing is held on the server
    try {
        ExecOn(m_conn, "CLOSE " + m_name);
    } catch (...) {
        // The server already dropped it (its transaction ended in error); nothing is left to free.
    }
}

} // namespace postgres
