#pragma once
// The records of an open dataset in the order shown, with the cached changes: per record its
// update mark and old values, and the deleted records apart until their deletion is committed.
#include "platform/db/DataRecord.h"

#include <vector>

class RecordCache {
public:
    int count() const { return static_cast<int>(m_records.size()); }
    DataRecord& at(int index) { return m_records.at(static_cast<size_t>(index)); }
    const DataRecord& at(int index) const { return m_records.at(static_cast<size_t>(index)); }
    std::vector<DataRecord>& deleted() { return m_deleted; }

    void clear();
    // A row read from the cursor, at the end.
    void appendFetched(std::vector<Variant> values);
    // A new record marked as inserted at index.
    void insertNew(int index, int columnCount);
    // Drops a record that was never posted (a cancelled insertion).
    void discard(int index);
    // Whether values differ from the record's (numbers compared by value).
    bool differs(int index, const std::vector<Variant>& values) const;
    // Stores edited values; returns false (and changes nothing) when they equal the record's.
    bool storeValues(int index, std::vector<Variant> values, bool cached);
    // Removes a record from the order; a cached deletion keeps it apart until committed.
    void remove(int index, bool cached);

    bool updatesPending() const;
    // The changed records have been written: they become plain data; skipped insertions vanish.
    void commit();
    // Drops every cached change: values as read, deleted records back in their places.
    void cancel();

private:
    std::vector<DataRecord> m_records;
    std::vector<DataRecord> m_deleted;
    int64_t m_fetched = 0;
};
