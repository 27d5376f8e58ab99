#pragma once
// Writes the cached changes of one dataset through its update object, one record after another, on
// one connection: each statement is made ready at its first use and then serves every record.
#include "platform/db/DataRecord.h"
#include "platform/db/DbTypes.h"
#include "platform/db/UpdateStatement.h"

#include <optional>
#include <vector>

class DbConnection;
class DbCursor;
class TDataSet;
class TUpdateSQL;

class UpdateRun {
public:
    UpdateRun(TUpdateSQL& updateObject, const TDataSet& dataSet, DbConnection& connection);

    // Writes one change: a modified or deleted record is first checked against the lock statement
    // ("Couldn't perform the edit because another user changed the record." when it is gone or
    // differs); the statement must affect exactly one row ("Update failed" otherwise, also when
    // the update object has no statement for the kind).
    void write(TUpdateKind kind, const DataRecord& record);

private:
    const UpdateStatement& statement(size_t at);
    void checkUnchanged(const DataRecord& record);
    bool sameAsRead(const DbCursor& cursor, const std::vector<Variant>& row, const DataRecord& record);

    TUpdateSQL& m_updateObject;
    const TDataSet& m_dataSet;
    DbConnection& m_connection;
    // By kind, then the lock statement.
    std::optional<UpdateStatement> m_statements[4];
    // For each column of the lock statement's rows, the record's column it is compared with.
    std::optional<std::vector<int>> m_lockColumns;
};
