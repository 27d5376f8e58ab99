#pragma once
#include "platform/rtl/PlatformApi.h"
// A dataset over the rows of an SQL statement of a named database, with ":NAME" parameters,
// an optional master data source that supplies unbound parameters, and cached updates written
// through an update object.
#include "platform/db/SqlParams.h"
#include "platform/db/TDataSet.h"
#include "platform/db/TParams.h"
#include "platform/rtl/TStrings.h"

#include <memory>
#include <optional>
#include <string>

class DbCursor;
class TDatabase;
class TDataSource;
class TUpdateSQL;
class MasterLink;

class PLATFORM_API TQuery : public TDataSet {
public:
    explicit TQuery(TComponent* owner = nullptr);
    ~TQuery() override;

    // The statement as lines; it is sent as each line followed by CR LF. Parameters are parsed from
    // it when they are next asked for; parameters of a name already declared keep their settings.
    TStrings& SQL() { return m_sql; }
    const TStrings& SQL() const { return m_sql; }
    // The database name, resolved by the session without regard to letter case.
    const std::string& DatabaseName() const { return m_databaseName; }
    void SetDatabaseName(const std::string& name) { m_databaseName = name; }
    // The session that resolves it; empty for the default session.
    const std::string& SessionName() const { return m_sessionName; }
    void SetSessionName(const std::string& name) { m_sessionName = name; }

    TParams& Params();
    TParam& ParamByName(std::string_view name) { return Params().ParamByName(name); }

    // The master: parameters without a value of their own take its current field of their name at
    // every opening; the query reopens at every move of the master while both are open.
    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* source);

    TUpdateSQL* UpdateObject() const { return m_updateObject; }
    void SetUpdateObject(TUpdateSQL* updateObject);

    // Runs the statement without reading rows (INSERT, UPDATE, DELETE ...).
    void ExecSQL();
    // The rows the last ExecSQL affected.
    int64_t RowsAffected() const { return m_rowsAffected; }

    // Writes the cached changes through the update object, each statement affecting exactly one row
    // ("Update failed" otherwise) and every modified or deleted record checked by the lock statement,
    // when there is one, before any is written (see UpdateRun), in one transaction unless the
    // connection is already in one. On the
    // first failure the transaction is rolled back, the error is shown once by the default error
    // report, the cache is left as it was and EAbort is raised. Insertions: see TUpdateSQL.
    void ApplyUpdates() override;

    // The database the query runs on, resolved through the session (opened when needed).
    TDatabase& Database() const;

    // Called by the master link: the master moved or opened, or its current values changed.
    void masterChanged();
    void masterRecordChanged();

protected:
    std::vector<DbColumn> openCursor() override;
    bool fetchRow(std::vector<Variant>& row) override;
    void willFetchAll() override;
    void closeCursor() override;
    bool canModify() const override;
    void writeChange(TUpdateKind kind, const DataRecord& record) override;

private:
    std::vector<Variant> masterValues() const;
    void takeMasterValues();
    const std::string& boundSql(DbConnection& connection, std::vector<Variant>& values);

    TStrings m_sql;
    std::vector<std::string> m_parsedLines;
    ParsedSql m_parsedSql;
    std::string m_renderedSql;
    std::optional<DbDialect> m_renderedFor; // the dialect m_renderedSql is in, when rendered
    std::string m_databaseName;
    std::string m_sessionName;
    TParams m_params;
    std::unique_ptr<MasterLink> m_masterLink;
    TUpdateSQL* m_updateObject = nullptr;
    std::vector<Variant> m_masterValues;
    std::unique_ptr<DbCursor> m_cursor;
    TDatabase* m_database = nullptr;
    int64_t m_rowsAffected = 0;
};
