#pragma once
// The link by which a detail query follows its master's data source: it reopens the detail when
// the master opens, moves or changes its current values, and settles the detail's pending edit
// before the master moves.
#include "platform/db/TDataLink.h"

class TQuery;

class MasterLink : public TDataLink {
public:
    explicit MasterLink(TQuery& detail) : m_detail(detail) {}

    void ActiveChanged() override;
    void DataSetChanged() override;
    void DataSetScrolled(int distance) override;
    void CheckBrowseMode() override;

private:
    TQuery& m_detail;
};
