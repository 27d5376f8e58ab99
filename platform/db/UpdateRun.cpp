/*
 * Gathers each change with its values into a list of writes. For modified or deleted records, when
 * there is a lock statement, it also builds a parallel list of checks. All checks and then all
 * writes go to the connection, one batch each. Statements are built on first use per slot, and the
 * lock statement's mapping of columns to fields is worked out from the first checked row and then
 * reused.
 */
#include "platform/db/UpdateRun.h"

#include "platform/db/TDataSet.h"
#include "platform/db/TField.h"
#include "platform/db/TUpdateSQL.h"
#include "platform/rtl/Exceptions.h"

namespace {

constexpr size_t kLock = 3;

} // namespace

UpdateRun::UpdateRun(TUpdateSQL& updateObject, const TDataSet& dataSet, DbConnection& connection)
    : m_updateObject(updateObject), m_dataSet(dataSet), m_connection(connection) {}

void UpdateRun::add(TUpdateKind kind, const DataRecord& record) {
    if (m_updateObject.SQL(kind).Count() == 0)
        throw EDatabaseError("Update failed");
    // Another user may have changed or removed the row, or made it unchangeable, since it was read;
    // writing the record then would silently undo that user's work.
    if (kind != ukInsert && m_updateObject.LockSQL().Count() > 0) {
        const UpdateStatement& lock = statement(kLock);
        m_checks.push_back({lock.sql(), lock.values(record)});
        // The record is held by address, so each added record must stay alive until write() has
        // run; its position matches the index of its check.
        m_checked.push_back(&record);
    }
    const UpdateStatement& update = statement(static_cast<size_t>(kind));
    m_writes.push_back({update.sql(), update.values(record)});
}

void UpdateRun::write() {
    std::vector<Variant> row;
    m_connection.openAllForUpdate(m_checks, [this, &row](size_t index, DbCursor& cursor) {
        const bool found = cursor.fetch(row);
        // A check that yields no row means the row is gone or the lock statement no longer selects
        // it.
        if (!found || !sameAsRead(cursor, row, *m_checked[index]))
            throw EDatabaseError("Couldn't perform the edit because another user changed the record.");
    });
    m_connection.executeAll(m_writes, [](size_t, int64_t rows) {
        if (rows != 1)
            throw EDatabaseError("Update failed");
    });
}

const UpdateStatement& UpdateRun::statement(size_t at) {
    if (!m_statements[at]) {
        const bool lock = at == kLock;
        const auto kind = static_cast<TUpdateKind>(at);
        const TStrings& sql = lock ? m_updateObject.LockSQL() : m_updateObject.SQL(kind);
        TParams& params = lock ? m_updateObject.LockParams() : m_updateObject.Params(kind);
        DbConnection& connection = m_connection;
        // Each marker is rendered through the connection's placeholder, so one parsed text suits
        // the driver at hand.
        m_statements[at].emplace(sql.Text(), params, m_dataSet,
                                 [&connection](int index) { return connection.placeholder(index); });
    }
    return *m_statements[at];
}

bool UpdateRun::sameAsRead(const DbCursor& cursor, const std::vector<Variant>& row,
                           const DataRecord& record) {
    if (!m_lockColumns) {
        m_lockColumns.emplace();
        // Every column must have a field to be compared with: raises "Field '%s' not found".
        for (int i = 0; i < cursor.columnCount(); ++i)
            m_lockColumns->push_back(m_dataSet.FieldByName(cursor.column(i).name)->columnIndex());
    }
    for (size_t i = 0; i < row.size(); ++i) {
        const int column = m_lockColumns->at(i);
        // A field without a record column (index below zero) counts as changed; numbers compare by
        // value, so 5 read as an integer matches 5.0 read as a float.
        if (column < 0 || !row[i].SameValue(oldValueOf(record, static_cast<size_t>(column))))
            return false;
    }
    return true;
}
