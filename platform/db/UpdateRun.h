#pragma once
// Writes the cached changes of one dataset through its update object on one connection, in a fixed
// number of round trips whatever their number: the changes are gathered first, then every modified
// or deleted record is checked against the lock statement, all in one go, and only then do the
// statements run, all in one go. Each statement is made ready at its first use and then serves
// every record.
#include "platform/db/DataRecord.h"
#include "platform/db/DbBackend.h"
#include "platform/db/DbTypes.h"
#include "platform/db/UpdateStatement.h"

#include <optional>
#include <vector>

class TDataSet;
class TUpdateSQL;

class UpdateRun {
public:
    UpdateRun(TUpdateSQL& updateObject, const TDataSet& dataSet, DbConnection& connection);

    // Adds a change to write, with the values it is written with now; raises "Update failed" at once
    // when the update object has no statement for the kind.
    void add(TUpdateKind kind, const DataRecord& record);
    // Writes the changes added, in the order added. Before any is written, each modified or deleted
    // record is checked by the lock statement ("Couldn't perform the edit because another user
    // changed the record." for the first that is gone or differs); then each statement must affect
    // exactly one row ("Update failed" for the first that does not).
    void write();

private:
    const UpdateStatement& statement(size_t at);
    bool sameAsRead(const DbCursor& cursor, const std::vector<Variant>& row, const DataRecord& record);

    TUpdateSQL& m_updateObject;
    const TDataSet& m_dataSet;
    DbConnection& m_connection;
    // By kind, then the lock statement.
    std::optional<UpdateStatement> m_statements[4];
    // For each column of the lock statement's rows, the record's column it is compared with.
    std::optional<std::vector<int>> m_lockColumns;
    std::vector<DbStatement> m_checks;
    std::vector<const DataRecord*> m_checked; // the record of each check
    std::vector<DbStatement> m_writes;
};
