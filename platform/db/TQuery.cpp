#include "platform/db/TQuery.h"

#include "platform/db/DbBackend.h"
#include "platform/db/MasterLink.h"
#include "platform/db/SqlParams.h"
#include "platform/db/TDataSource.h"
#include "platform/db/TDatabase.h"
#include "platform/db/TField.h"
#include "platform/db/TSession.h"
#include "platform/db/TUpdateSQL.h"
#include "platform/db/TransactionScope.h"
#include "platform/db/UpdateRun.h"
#include "platform/rtl/ErrorReport.h"
#include "platform/rtl/Exceptions.h"

TQuery::TQuery(TComponent* owner) : TDataSet(owner) {}

TQuery::~TQuery() {
    Close();
}

TParams& TQuery::Params() {
    const std::string text = m_sql.Text();
    if (text != m_parsedText) {
        m_parsedText = text;
        m_parsedSql = ParseSqlParams(text);
        m_params.Refresh(m_parsedSql.Names);
    }
    return m_params;
}

TDataSource* TQuery::DataSource() const {
    return m_masterLink ? m_masterLink->DataSource() : nullptr;
}

void TQuery::SetDataSource(TDataSource* source) {
    if (!m_masterLink)
        m_masterLink = std::make_unique<MasterLink>(*this);
    m_masterLink->SetDataSource(source);
}

void TQuery::SetUpdateObject(TUpdateSQL* updateObject) {
    m_updateObject = updateObject;
    if (m_updateObject)
        m_updateObject->SetDataSet(this);
}

void TQuery::ExecSQL() {
    Params();
    takeMasterValues();
    std::vector<Variant> values;
    const std::string sql = boundSql(values);
    m_rowsAffected = Database().Connection().execute(sql, values);
}

void TQuery::ApplyUpdates() {
    CheckBrowseMode();
    if (!CachedUpdates())
        throw EDatabaseError(qualified("Cached updates not enabled"));
    if (!m_updateObject)
        throw EDatabaseError(qualified("No update object"));
    TransactionScope transaction(Database().Connection());
    try {
        UpdateRun run(*m_updateObject, *this, Database().Connection());
        for (const DataRecord& record : cache().deleted())
            run.add(ukDelete, record);
        for (int i = 0; i < cache().count(); ++i) {
            DataRecord& record = cache().at(i);
            if (record.status == usModified)
                run.add(ukModify, record);
            if (record.status != usInserted)
                continue;
            setApplyRecord(&record);
            record.dropOnCommit = !m_updateObject->WritesInsertion(this);
            setApplyRecord(nullptr);
            if (!record.dropOnCommit)
                run.add(ukInsert, record);
        }
        run.write();
        // A commit the database refuses or loses fails the save like any statement of it.
        transaction.commit();
    } catch (const Exception& error) {
        setApplyRecord(nullptr);
        // The database is back as it was before the error box runs its own event loop.
        transaction.rollback();
        ShowErrorReport(error);
        throw EAbort();
    }
}

TDatabase& TQuery::Database() const {
    return SessionByName(m_sessionName).OpenDatabase(m_databaseName);
}

void TQuery::masterChanged() {
    TDataSet* master = m_masterLink ? m_masterLink->DataSet() : nullptr;
    if (!Active() || !master || !master->Active())
        return;
    // The detail's controls see one reload, not the closed state in between.
    DisableControls();
    try {
        Close();
        Open();
    } catch (...) {
        EnableControls();
        throw;
    }
    EnableControls();
}

void TQuery::masterRecordChanged() {
    if (Active() && masterValues() != m_masterValues)
        masterChanged();
}

std::vector<DbColumn> TQuery::openCursor() {
    TDatabase& database = Database();
    Params();
    takeMasterValues();
    std::vector<Variant> values;
    const std::string sql = boundSql(values);
    m_cursor = database.Connection().open(sql, values);
    m_database = &database;
    database.addDataSet(this);
    std::vector<DbColumn> columns;
    for (int i = 0; i < m_cursor->columnCount(); ++i)
        columns.push_back(m_cursor->column(i));
    return columns;
}

bool TQuery::fetchRow(std::vector<Variant>& row) {
    if (!m_cursor)
        return false;
    if (m_cursor->fetch(row))
        return true;
    m_cursor.reset(); // every row has arrived: free the cursor early
    return false;
}

void TQuery::willFetchAll() {
    if (m_cursor)
        m_cursor->willReadAll();
}

void TQuery::closeCursor() {
    m_cursor.reset();
    if (m_database)
        m_database->removeDataSet(this);
    m_database = nullptr;
}

bool TQuery::canModify() const {
    return CachedUpdates() || m_updateObject;
}

// Without a cache there is nowhere to keep an insertion that is not written, so every change runs
// its statement (an empty one fails).
void TQuery::writeChange(TUpdateKind kind, const DataRecord& record) {
    UpdateRun run(*m_updateObject, *this, Database().Connection());
    run.add(kind, record);
    run.write();
}

// The master's current values of the fields that feed this query's parameters without a value of
// their own (nulls without a current record).
std::vector<Variant> TQuery::masterValues() const {
    std::vector<Variant> values;
    TDataSet* master = m_masterLink ? m_masterLink->DataSet() : nullptr;
    if (!master)
        return values;
    for (const TParam& param : m_params)
        if (!param.Bound())
            if (const TField* field = master->FindField(param.Name()))
                values.push_back(field->Value());
    return values;
}

void TQuery::takeMasterValues() {
    TDataSet* master = m_masterLink ? m_masterLink->DataSet() : nullptr;
    if (!master)
        return;
    for (TParam& param : m_params)
        if (!param.Bound())
            if (const TField* field = master->FindField(param.Name()))
                param.Assign(field->DataType(), field->Size(), field->Value());
    m_masterValues = masterValues();
}

// The statement as parsed by Params(), which runs first.
std::string TQuery::boundSql(std::vector<Variant>& values) const {
    DbConnection& connection = Database().Connection();
    return BindSqlParams(
        m_parsedSql, m_params, [&connection](int index) { return connection.placeholder(index); }, values);
}
