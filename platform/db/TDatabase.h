#pragma once
#include "platform/rtl/PlatformApi.h"
// One connection to one database through a driver: "sqlite" (a file path) or "postgres" (a libpq
// connection string). It closes the datasets that run on it when it closes.
#include "platform/db/DbTypes.h"
#include "platform/db/TParams.h"
#include "platform/rtl/TComponent.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DbConnection;
class TDataSet;

class PLATFORM_API TDatabase : public TComponent {
public:
    explicit TDatabase(TComponent* owner = nullptr);
    // Closes the connection (rolling back an open transaction).
    ~TDatabase() override;

    // The name datasets use to find it (compared without regard to letter case).
    const std::string& DatabaseName() const { return m_databaseName; }
    void SetDatabaseName(const std::string& name) { m_databaseName = name; }
    // "sqlite" or "postgres".
    const std::string& DriverName() const { return m_driverName; }
    void SetDriverName(const std::string& driver) { m_driverName = driver; }
    // The file path (sqlite) or the connection string (postgres).
    const std::string& ConnectionString() const { return m_connectionString; }
    void SetConnectionString(const std::string& params) { m_connectionString = params; }

    // Whether Open may make a new database (a host's set-up); off, a missing file fails to open.
    DbOpenMode OpenMode() const { return m_openMode; }
    void SetOpenMode(DbOpenMode mode) { m_openMode = mode; }

    bool Connected() const { return m_connection != nullptr; }
    void Open();
    void Close();

    bool InTransaction() const;
    void StartTransaction();
    void Commit();
    void Rollback();

    // Runs one statement with ":NAME" parameters taken from params; returns the rows it affected.
    int64_t ExecSQL(const std::string& sql, const TParams& params = TParams());
    // Runs a text of several statements without parameters (a schema file).
    void ExecuteScript(const std::string& script);

    // The open connection (opened when needed).
    DbConnection& Connection();
    // Datasets that run on this connection register while they are open.
    void addDataSet(TDataSet* dataSet);
    void removeDataSet(TDataSet* dataSet);

private:
    std::string m_databaseName;
    std::string m_driverName;
    std::string m_connectionString;
    DbOpenMode m_openMode = DbOpenMode::Existing;
    std::unique_ptr<DbConnection> m_connection;
    std::vector<TDataSet*> m_dataSets;
};
