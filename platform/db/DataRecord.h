#pragma once
// One record of a dataset as the record cache holds it: the values now, the values as read while
// a cached change is pending, and its update mark.
#include "platform/db/DbTypes.h"
#include "platform/db/Variant.h"

#include <cstdint>
#include <vector>

struct DataRecord {
    std::vector<Variant> values;
    std::vector<Variant> oldValues; // the values as read; kept while a modification is cached
    TUpdateStatus status = usUnmodified;
    int64_t fetchOrder = -1;   // place in the order a cancel restores; -1 for an uncommitted insertion
    bool dropOnCommit = false; // an insertion the last apply skipped
};

// The value a column had when the record was read: null for an inserted record.
inline Variant oldValueOf(const DataRecord& record, size_t column) {
    if (!record.oldValues.empty())
        return record.oldValues.at(column);
    return record.status == usInserted ? Variant() : record.values.at(column);
}
