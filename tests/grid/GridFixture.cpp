/*
 * Builds the fixture's lines as an in-memory dataset of six fields with cached updates, and opens
 * it either from typed line records or from raw value rows. After each open, the code, name and
 * quantity fields (SPDM00, SPMC00, SL0000) are made read-only.
 */
#include "tests/grid/GridFixture.h"

#include "platform/db/TField.h"

namespace {
TDataSet* memoryLines(TComponent* form) {
    auto* lines = new MemoryDataSet(form, {{"SPDM00", ftString, 8},
                                           {"SPMC00", ftString, 30},
                                           {"DJIA00", ftFloat},
                                           {"SL0000", ftFloat},
                                           {"JE0000", ftFloat},
                                           {"SE0000", ftFloat}});
    lines->SetName("qry_xstgjfp2");
    lines->SetCachedUpdates(true);
    return lines;
}
} // namespace

GridTest::GridTest() : LineGridWindow(memoryLines) {}

void GridTest::SetUp() {
    activate();
}

void GridTest::openLines(const std::vector<LineRow>& rows) {
    std::vector<MemoryDataSet::Row> values;
    for (const LineRow& row : rows)
        values.push_back({row.code, row.name, row.price, row.quantity, row.amount, row.tax});
    openRows(std::move(values));
}

void GridTest::openRows(std::vector<MemoryDataSet::Row> rows) {
    // The cast relies on m_lines being the dataset that memoryLines built, and the rows are set
    // before Open so the open reads them.
    static_cast<MemoryDataSet*>(m_lines)->setRows(std::move(rows));
    m_lines->Open();
    for (const char* name : {"SPDM00", "SPMC00", "SL0000"})
        m_lines->FieldByName(name)->SetReadOnly(true);
}
