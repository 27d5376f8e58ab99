#pragma once
#include "platform/rtl/PlatformApi.h"
// The statements that write a query's cached changes: one each for a modified, an inserted and a
// deleted record, and one that checks a modified or deleted record is still as it was read. Their
// ":NAME" parameters take the record's new values, ":OLD_NAME" the values as read (see
// TQuery::ApplyUpdates).
#include "platform/db/DbTypes.h"
#include "platform/db/TParams.h"
#include "platform/rtl/TComponent.h"
#include "platform/rtl/TStrings.h"

#include <functional>

class TDataSet;

class PLATFORM_API TUpdateSQL : public TComponent {
public:
    // Decides whether a cached insertion is written by ApplyUpdates; the dataset's fields show the
    // inserted record while it runs. An insertion that is not written (also every one when
    // InsertSQL is empty) is skipped by the apply and leaves the dataset when the updates are
    // committed. Without cached updates a posted insertion always runs InsertSQL.
    using TInsertFilter = std::function<bool(TDataSet* dataSet)>;

    explicit TUpdateSQL(TComponent* owner = nullptr) : TComponent(owner) {}

    TStrings& ModifySQL() { return m_modifySQL; }
    TStrings& InsertSQL() { return m_insertSQL; }
    TStrings& DeleteSQL() { return m_deleteSQL; }
    // Selects the record as it is now, from its values as read. Run for every modified or deleted
    // record before any statement of the apply, in its transaction, holding the rows against other
    // writers: the changes are written only when each selects a row whose every column equals the
    // record's field of that name as read. Empty: records are written unchecked.
    TStrings& LockSQL() { return m_lockSQL; }
    // The statement for a kind of change.
    TStrings& SQL(TUpdateKind kind);
    // The parameters of that statement, parsed from it; a parameter the apply finds no field for
    // keeps the value it had.
    TParams& Params(TUpdateKind kind);
    TParams& LockParams();

    // The dataset whose changes it writes (set by TQuery::SetUpdateObject).
    TDataSet* DataSet() const { return m_dataSet; }
    void SetDataSet(TDataSet* dataSet) { m_dataSet = dataSet; }

    // Unset: every insertion with an insert statement is written.
    TInsertFilter InsertFilter;

    // Whether the insertion in the dataset's current (or applied) record is to be written.
    bool WritesInsertion(TDataSet* dataSet) const;

private:
    TParams& parsedParams(size_t at, const TStrings& sql);

    TStrings m_modifySQL;
    TStrings m_insertSQL;
    TStrings m_deleteSQL;
    TStrings m_lockSQL;
    // The parameters of the three statements by kind, then those of the lock statement.
    TParams m_params[4];
    std::string m_parsedText[4];
    TDataSet* m_dataSet = nullptr;
};
