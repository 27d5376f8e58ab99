#pragma once
// A dataset over rows held in memory, for tests of the controls that show and edit a dataset without
// a database behind them. An opening reads the rows as they stand then, one by one as asked; a post
// or delete without cached updates writes the change into the held rows.
#include "platform/db/TDataSet.h"

#include <cstddef>
#include <vector>

class MemoryDataSet : public TDataSet {
public:
    using Row = std::vector<Variant>;

    MemoryDataSet(TComponent* owner, std::vector<DbColumn> columns);

    // The rows the next opening reads, one value per column; a row of another width raises
    // std::invalid_argument and changes nothing.
    void setRows(std::vector<Row> rows);
    const std::vector<Row>& rows() const { return m_rows; }

protected:
    std::vector<DbColumn> openCursor() override;
    bool fetchRow(std::vector<Variant>& row) override;
    void closeCursor() override;
    bool canModify() const override { return true; }
    // A modification or deletion applies to the first held row that still holds the record's old
    // values, as a statement keyed on them would; with none, "Update failed" and nothing changes.
    void writeChange(TUpdateKind kind, const DataRecord& record) override;

private:
    std::vector<DbColumn> m_layout;
    std::vector<Row> m_rows;
    // What the open cursor reads: the rows as they stood at the opening, so that a change written
    // while reading neither repeats nor hides a row.
    std::vector<Row> m_reading;
    size_t m_next = 0;
};
