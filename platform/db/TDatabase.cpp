/*
 * Holds one connection: Open creates it from the driver, connection string and open mode, and
 * Connection() opens it on demand, so ExecSQL, ExecuteScript and StartTransaction work without an
 * explicit Open. Datasets register while open; Close closes them before dropping the connection.
 */
#include "platform/db/TDatabase.h"

#include "platform/db/DbDrivers.h"
#include "platform/db/SqlParams.h"
#include "platform/db/TDataSet.h"
#include "platform/db/TSession.h"
#include "platform/rtl/Exceptions.h"

#include <algorithm>

TDatabase::TDatabase(TComponent* owner) : TComponent(owner) {
    // With a session as owner, the database registers there; the destructor has the session forget
    // it.
    if (auto* session = dynamic_cast<TSession*>(owner))
        session->AddDatabase(this);
}

TDatabase::~TDatabase() {
    Close();
    TSession::forgetDatabase(this);
}

void TDatabase::Open() {
    if (!m_connection)
        m_connection = OpenDbConnection(m_driverName, m_connectionString, m_openMode);
}

void TDatabase::Close() {
    // A copy, since a dataset's Close may call removeDataSet.
    for (TDataSet* dataSet : std::vector<TDataSet*>(m_dataSets))
        dataSet->Close();
    m_dataSets.clear();
    m_connection.reset();
}

bool TDatabase::InTransaction() const {
    return m_connection && m_connection->inTransaction();
}

void TDatabase::StartTransaction() {
    // InTransaction is false without a connection, so StartTransaction may open one, while Commit
    // and Rollback then raise without opening.
    if (InTransaction())
        throw EDatabaseError("A transaction is already active");
    Connection().startTransaction();
}

void TDatabase::Commit() {
    if (!InTransaction())
        throw EDatabaseError("No transaction is active");
    Connection().commit();
}

void TDatabase::Rollback() {
    if (!InTransaction())
        throw EDatabaseError("No transaction is active");
    Connection().rollback();
}

int64_t TDatabase::ExecSQL(const std::string& sql, const TParams& params) {
    DbConnection& connection = Connection();
    std::vector<Variant> values;
    // BindSqlParams rewrites the :NAME parameters into the driver's placeholders and fills values
    // to match.
    const std::string text = BindSqlParams(
        sql, params, [&connection](int index) { return connection.placeholder(index); }, values);
    return connection.execute(text, values);
}

void TDatabase::ExecuteScript(const std::string& script) {
    Connection().executeScript(script);
}

DbConnection& TDatabase::Connection() {
    Open();
    return *m_connection;
}

void TDatabase::addDataSet(TDataSet* dataSet) {
    // A dataset registers at most once.
    if (std::find(m_dataSets.begin(), m_dataSets.end(), dataSet) == m_dataSets.end())
        m_dataSets.push_back(dataSet);
}

void TDatabase::removeDataSet(TDataSet* dataSet) {
    std::erase(m_dataSets, dataSet);
}
