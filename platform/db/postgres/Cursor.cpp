#include "platform/db/postgres/Cursor.h"

#include "platform/db/postgres/Types.h"

namespace postgres {

namespace {
// The first batch serves a screenful; later ones are larger to keep round trips few.
constexpr int kFirstBatch = 100;
constexpr int kLaterBatch = 1000;
const std::vector<Variant> kNoParams;
} // namespace

Cursor::Cursor(Connection& connection, const std::string& sql, const std::vector<Variant>& params)
    : m_connection(connection), m_inTransaction(connection.inTransaction()) {
    if (m_inTransaction) {
        m_conn = connection.live();
    } else {
        m_reader = connection.takeReader();
        m_conn = m_reader->conn;
        m_streaming = connection.shortQuery(sql);
    }
    m_serverDone = false;
    m_connection.addCursor(this);
    try {
        if (m_streaming)
            stream(sql, params);
        else
            declare(sql, params);
    } catch (...) {
        m_connection.removeCursor(this);
        finish();
        throw;
    }
}

// The declaration and the first batch travel in one round trip (with a reader's BEGIN).
void Cursor::declare(const std::string& sql, const std::vector<Variant>& params) {
    m_name = m_connection.nextCursorName();
    const bool onReader = m_reader != nullptr;
    std::vector<PipelinedStatement> statements;
    if (onReader)
        statements.push_back({"BEGIN", kNoParams});
    statements.push_back(
        {"DECLARE " + m_name + " NO SCROLL CURSOR " + (onReader ? "" : "WITH HOLD ") + "FOR " + sql, params});
    statements.push_back({fetchText(kFirstBatch), kNoParams});
    takeBatch(std::move(m_connection.pipelineOn(m_conn, statements).back()), kFirstBatch);
    m_nextBatch = kLaterBatch;
    if (onReader)
        m_connection.recordLength(sql, m_serverDone);
}

void Cursor::stream(const std::string& sql, const std::vector<Variant>& params) {
    m_sql = sql;
    takeRow(m_connection.firstRowOn(*m_reader, sql, params));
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
        m_batches.pop_front();
        m_row = 0;
    }
    if (m_batches.empty() && !m_serverDone) {
        if (m_streaming)
            readRow();
        else
            fetchBatch(m_nextBatch);
    }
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

void Cursor::transactionRollingBack(bool usable) {
    if (usable)
        bufferAll();
    m_serverDone = true;
}

void Cursor::connectionLost() {
    if (m_reader)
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
    while (!m_serverDone) {
        if (m_streaming)
            readRow();
        else
            fetchBatch(0);
    }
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
        Connection::drain(m_conn);
    try {
        Connection::checkResult(m_conn, result.get());
    } catch (...) {
        // Reported once: the rows that did arrive stay readable.
        finish();
        throw;
    }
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
    ++m_streamed;
}

std::string Cursor::fetchText(int count) const {
    return "FETCH " + (count > 0 ? "FORWARD " + std::to_string(count) : std::string("ALL")) + " FROM " +
           m_name;
}

void Cursor::fetchBatch(int count) {
    Result batch;
    try {
        batch = m_connection.execOn(m_conn, fetchText(count));
    } catch (...) {
        // Reported once: the rows that did arrive stay readable, and the server is not asked again.
        finish();
        throw;
    }
    takeBatch(std::move(batch), count);
}

void Cursor::takeBatch(Result batch, int count) {
    if (m_columns.empty())
        describe(batch.get());
    const int rows = PQntuples(batch.get());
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
    if (m_streaming && running) {
        // Longer than a first batch, or closed while the server still sent rows: its next runs go
        // through a server cursor.
        const int rest = Connection::stopQuery(*m_reader);
        m_connection.recordLength(m_sql, rest >= 0 && m_streamed + rest <= kFirstBatch);
    }
    if (m_reader) {
        m_connection.giveBackReader(std::move(m_reader));
        m_conn = nullptr;
        return;
    }
    try {
        m_connection.execOn(m_conn, "CLOSE " + m_name);
    } catch (...) {
        // The server already dropped it (its transaction ended in error); nothing is left to free.
    }
}

} // namespace postgres
