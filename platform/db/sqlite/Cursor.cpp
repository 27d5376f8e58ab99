#include "platform/db/sqlite/Cursor.h"

#include "platform/db/sqlite/Types.h"

namespace sqlite {

Cursor::Cursor(Connection& connection, const std::string& sql, const std::vector<Variant>& params)
    : m_reader(connection.leaseForRead()), m_statement(m_reader.connection(), sql) {
    m_statement.bind(params);
    m_hasRow = m_statement.step();
    sqlite3_stmt* stmt = m_statement.handle();
    const int count = sqlite3_column_count(stmt);
    m_columns.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const char* declared = sqlite3_column_decltype(stmt, i);
        DbColumn column{sqlite3_column_name(stmt, i), declaredType(declared), declaredSize(declared)};
        if (column.type == ftUnknown && m_hasRow)
            column.type = valueType(stmt, i);
        m_columns.push_back(std::move(column));
    }
}

bool Cursor::fetch(std::vector<Variant>& row) {
    if (!m_hasRow)
        return false;
    sqlite3_stmt* stmt = m_statement.handle();
    row.resize(m_columns.size());
    for (size_t i = 0; i < m_columns.size(); ++i)
        row[i] = readValue(stmt, static_cast<int>(i), m_columns[i].type);
    m_hasRow = m_statement.step();
    return true;
}

} // namespace sqlite
