#pragma once
// The line grid over lines held in memory: the dataset keeps cached updates, as the document window's
// line query does, and after opening its item fields are read-only.
#include "tests/grid/LineGridWindow.h"
#include "tests/grid/MemoryDataSet.h"
#include "tests/support/LocalizedNumber.h"

#include <gtest/gtest.h>

#include <vector>

struct LineRow {
    const char* code;
    const char* name;
    double price;
    double quantity;
    double amount;
    double tax;
};

class GridTest : public ::testing::Test, public LineGridWindow {
protected:
    GridTest();
    void SetUp() override;

public:
    // Holds the rows as the lines and opens them.
    void openLines(const std::vector<LineRow>& rows);
    // As openLines, for rows that need values a line cannot give (nulls).
    void openRows(std::vector<MemoryDataSet::Row> rows);
};
