/*
 * Holds the shown records, and holds deleted ones apart, with fetchOrder numbering records in read
 * order so that cancel can rebuild that order. An edit saves a record's read values once and marks
 * it modified. commit turns every record plain and renumbers them. cancel restores the read
 * values, drops insertions and sorts deleted records back into place by fetchOrder.
 */
#include "platform/db/RecordCache.h"

#include <algorithm>

void RecordCache::clear() {
    m_records.clear();
    m_deleted.clear();
    m_fetched = 0;
}

void RecordCache::appendFetched(std::vector<Variant> values) {
    DataRecord record;
    record.values = std::move(values);
    // Numbers count up from 0 after each clear or commit; insertNew leaves the default -1.
    record.fetchOrder = m_fetched++;
    m_records.push_back(std::move(record));
}

void RecordCache::insertNew(int index, int columnCount) {
    DataRecord record;
    record.values.resize(static_cast<size_t>(columnCount));
    record.status = usInserted;
    m_records.insert(m_records.begin() + index, std::move(record));
}

void RecordCache::discard(int index) {
    m_records.erase(m_records.begin() + index);
}

bool RecordCache::differs(int index, const std::vector<Variant>& values) const {
    const DataRecord& record = at(index);
    for (size_t i = 0; i < values.size(); ++i)
        if (!values[i].SameValue(record.values[i]))
            return true;
    return false;
}

bool RecordCache::storeValues(int index, std::vector<Variant> values, bool cached) {
    if (!differs(index, values))
        return false;
    DataRecord& record = at(index);
    // Old values are saved only on the first cached edit, so a record edited twice still keeps the
    // values as read; an inserted record saves none and stays inserted.
    if (cached && record.status == usUnmodified) {
        record.oldValues = record.values;
        record.status = usModified;
    }
    record.values = std::move(values);
    return true;
}

void RecordCache::remove(int index, bool cached) {
    DataRecord record = std::move(at(index));
    m_records.erase(m_records.begin() + index);
    // A removed insertion, or any removal made without caching, is simply gone; a modified record
    // keeps the old values it already holds.
    if (!cached || record.status == usInserted)
        return;
    if (record.oldValues.empty())
        record.oldValues = record.values;
    record.status = usDeleted;
    m_deleted.push_back(std::move(record));
}

bool RecordCache::updatesPending() const {
    return !m_deleted.empty() || std::any_of(m_records.begin(), m_records.end(),
                                             [](const DataRecord& r) { return r.status != usUnmodified; });
}

void RecordCache::commit() {
    m_deleted.clear();
    // Insertions that the last apply skipped are dropped rather than kept as plain data.
    std::erase_if(m_records, [](const DataRecord& r) { return r.status == usInserted && r.dropOnCommit; });
    // The order shown is now the order a later cancel restores: written insertions keep their places
    // among the records read, and records read later come after them all.
    m_fetched = 0;
    for (DataRecord& record : m_records) {
        record.status = usUnmodified;
        record.oldValues.clear();
        record.fetchOrder = m_fetched++;
    }
}

void RecordCache::cancel() {
    // Inserted records go first, so every record sorted below has a fetchOrder of 0 or more.
    std::erase_if(m_records, [](const DataRecord& r) { return r.status == usInserted; });
    for (DataRecord& record : m_records)
        if (record.status == usModified) {
            record.values = std::move(record.oldValues);
            record.oldValues.clear();
            record.status = usUnmodified;
        }
    for (DataRecord& record : m_deleted) {
        record.values = std::move(record.oldValues);
        record.oldValues.clear();
        record.status = usUnmodified;
        m_records.push_back(std::move(record));
    }
    m_deleted.clear();
    // Records read later than a deleted one sit after it again; inserted ones are gone, so every
    // record left has its place in the result set.
    std::stable_sort(m_records.begin(), m_records.end(),
                     [](const DataRecord& a, const DataRecord& b) { return a.fetchOrder < b.fetchOrder; });
}
