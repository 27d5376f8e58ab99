/*
 * Reads a statement's rows one step ahead. The constructor leases a reader, prepares the statement
 * on that reader, binds the parameters and steps to the first row. Each fetch copies the current
 * row and then steps again, so m_hasRow always tells whether a row is waiting.
 */
#include "platform/db/sqlite/Cursor.h"

#include "platform/db/sqlite/Types.h"

namespace sqlite {

Cursor::Cursor(Connection& connection, const std::string& sql, const std::vector<Variant>& params)
    : m_reader(connection.leaseForRead()), m_statement(m_reader.connection(), sql) {
    m_statement.bind(params);
    m_hasRow = m_statement.step();
    // Columns with no declared type take the kind of their first value. With no rows they stay
    // ftUnknown.
    m_columns = m_statement.declaredColumns();
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].type == ftUnknown && m_hasRow)
            m_columns[i].type = valueType(m_statement.handle(), static_cast<int>(i));
}

bool Cursor::fetch(std::vector<Variant>& row) {
    if (!m_hasRow)
        return false;
    sqlite3_stmt* stmt = m_statement.handle();
    row.clear();
    row.reserve(m_columns.size());
    for (size_t i = 0; i < m_columns.size(); ++i)
        row.push_back(readValue(stmt, static_cast<int>(i), m_columns[i].type));
    m_hasRow = m_statement.step();
    return true;
}

} // namespace sqlite
