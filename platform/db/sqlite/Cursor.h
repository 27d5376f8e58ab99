#pragma once
// The rows of a SQLite statement, stepped one at a time as they are asked for.
#include "platform/db/DbBackend.h"
#include "platform/db/sqlite/Connection.h"

namespace sqlite {

class Cursor : public DbCursor {
public:
    // Runs the statement up to its first row, so that columns without a declared type can be
    // described by the type of their first value. It reads where the connection leases it to.
    Cursor(Connection& connection, const std::string& sql, const std::vector<Variant>& params);

    int columnCount() const override { return static_cast<int>(m_columns.size()); }
    DbColumn column(int index) const override { return m_columns.at(static_cast<size_t>(index)); }
    bool fetch(std::vector<Variant>& row) override;

private:
    Connection::ReaderLease m_reader; // outlives the statement, which it lends back to
    Connection::Statement m_statement;
    std::vector<DbColumn> m_columns;
    bool m_hasRow = false;
};

} // namespace sqlite
