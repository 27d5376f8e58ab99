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

// Looked at at every open: the lines are compared as they are, which is cheaper than joining them.
TParams& TQuery::Params() {
    if (m_sql.Lines() != m_parsedLines) {
        m_parsedLines = m_sql.Lines();
        m_parsedSql = ParseSqlParams(m_sql.Text());
        m_params.Refresh(m_parsedSql.Names);
        m_renderedFor.reset();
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
    DbConnection& connection = Database().Connection();
    m_rowsAffected = connection.execute(boundSql(connection, values), values);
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
    DbConnection& connection = database.Connection();
    m_cursor = connection.open(boundSql(connection, values), values);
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
    m_masterValues.clear();
    for (TParam& param : m_params)
        if (!param.Bound())
            if (const TField* field = master->FindField(param.Name())) {
                param.Assign(field->DataType(), field->Size(), field->Value());
                m_masterValues.push_back(field->Value());
            }
}

// The statement as parsed by Params(), which runs first, in the connection's placeholders: rendered
// once for a text and a dialect, as a query is opened again and again with other values.
const std::string& TQuery::boundSql(DbConnection& connection, std::vector<Variant>& values) {
    values = SqlParamValues(m_parsedSql, m_params);
    if (m_renderedFor != connection.dialect()) {
        m_renderedSql =
            m_parsedSql.Render([&connection](int index) { return connection.placeholder(index); });
        m_renderedFor = connection.dialect();
    }
    return m_renderedSql;
}
