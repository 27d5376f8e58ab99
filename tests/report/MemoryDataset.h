#pragma once
// A dataset adapter over rows held in memory, standing in for the print view in engine tests. Past
// the last row it keeps showing the last row, as a query does at its end.
#include "platform/report/TfrDataset.h"

#include <map>
#include <vector>

class MemoryDataset : public TfrDataset {
public:
    using Row = std::map<std::string, ReportValue>;

    MemoryDataset(TComponent* owner, const std::string& name, std::vector<Row> rows)
        : TfrDataset(owner), m_rows(std::move(rows)) {
        SetName(name);
    }

    void First() override { m_at = 0; }
    void Next() override {
        if (m_at < m_rows.size())
            ++m_at;
    }
    bool Eof() const override { return m_at >= m_rows.size(); }
    std::optional<ReportValue> FieldValue(const std::string& fieldName) const override {
        // An empty dataset still has its fields; they read as null.
        if (m_rows.empty())
            return ReportValue();
        const Row& row = m_rows[std::min(m_at, m_rows.size() - 1)];
        const auto it = row.find(fieldName);
        if (it == row.end())
            return std::nullopt;
        return it->second;
    }
    size_t position() const { return m_at; }

private:
    std::vector<Row> m_rows;
    size_t m_at = 0;
};
