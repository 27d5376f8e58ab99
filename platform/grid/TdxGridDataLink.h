#pragma once
// The grid's observer of its data source: passes the dataset's notifications on to the grid.
#include "platform/db/TDataLink.h"

class TdxDBGrid;

class TdxGridDataLink : public TDataLink {
public:
    explicit TdxGridDataLink(TdxDBGrid* grid) : m_grid(grid) {}

    void ActiveChanged() override;
    void DataSetChanged() override;
    void DataSetScrolled(int distance) override;
    void RecordChanged(TField* field) override;
    void EditingChanged() override;
    void UpdateData() override;
    void CheckBrowseMode() override;

private:
    TdxDBGrid* m_grid;
};
