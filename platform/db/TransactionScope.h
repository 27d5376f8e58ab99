#pragma once
#include "platform/rtl/PlatformApi.h"
// One piece of work on a connection, all or nothing: a write transaction of its own when the connection
// holds none, else a savepoint inside the caller's transaction, so that a failure undoes exactly
// this work and leaves the caller's transaction usable. Rolled back when the scope ends before
// commit().
class DbConnection;

class PLATFORM_API TransactionScope {
public:
    explicit TransactionScope(DbConnection& connection);
    ~TransactionScope();
    TransactionScope(const TransactionScope&) = delete;
    TransactionScope& operator=(const TransactionScope&) = delete;

    // Keeps the work: commits the own transaction, or releases the savepoint into the caller's.
    void commit();
    // Undoes the work now (the scope's end would); never raises, since it runs while an error is
    // on its way and that error is the one to report.
    void rollback();

private:
    DbConnection& m_connection;
    bool m_nested;
    bool m_open = true;
};
