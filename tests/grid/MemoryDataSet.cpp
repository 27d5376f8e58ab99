/*
 * Holds the rows in memory and serves them to TDataSet through its cursor hooks. openCursor takes
 * a snapshot of the held rows and returns the column layout, fetchRow hands out the snapshot one
 * row per call, and closeCursor drops it. writeChange writes a posted insertion, modification or
 * deletion into the held rows, and finds the row to change by the record's old values.
 */
#include "tests/grid/MemoryDataSet.h"

#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <stdexcept>
#include <string>

MemoryDataSet::MemoryDataSet(TComponent* owner, std::vector<DbColumn> columns)
    : TDataSet(owner), m_layout(std::move(columns)) {}

void MemoryDataSet::setRows(std::vector<Row> rows) {
    // Every row is checked before any is taken, so a row of the wrong width leaves the held rows
    // as they were.
    for (const Row& row : rows)
        if (row.size() != m_layout.size())
            throw std::invalid_argument("a row of " + std::to_string(row.size()) + " values for " +
                                        std::to_string(m_layout.size()) + " columns");
    m_rows = std::move(rows);
}

std::vector<DbColumn> MemoryDataSet::openCursor() {
    // The snapshot makes a change written while rows are still being read neither repeat a row nor
    // hide one.
    m_reading = m_rows;
    m_next = 0;
    return m_layout;
}

bool MemoryDataSet::fetchRow(std::vector<Variant>& row) {
    if (m_next == m_reading.size())
        return false;
    row = m_reading[m_next++];
    return true;
}

void MemoryDataSet::closeCursor() {
    m_reading.clear();
    m_next = 0;
}

void MemoryDataSet::writeChange(TUpdateKind kind, const DataRecord& record) {
    if (kind == ukInsert) {
        m_rows.push_back(record.values);
        return;
    }
    // A row matches only when each of its columns equals the record's old value; find_if takes the
    // first match, so of two identical rows only the first is changed.
    const auto holdsOldValues = [&record](const Row& row) {
        for (size_t column = 0; column < row.size(); ++column)
            if (!row[column].SameValue(oldValueOf(record, column)))
                return false;
        return true;
    };
    const auto row = std::find_if(m_rows.begin(), m_rows.end(), holdsOldValues);
    if (row == m_rows.end())
        throw EDatabaseError("Update failed");
    if (kind == ukDelete)
        m_rows.erase(row);
    else
        *row = record.values;
}
