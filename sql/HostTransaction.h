#pragma once
// One piece of work on a database as one transaction: started unless the caller already holds
// one, committed by commit(), rolled back when the scope ends before that.
class TDatabase;

class HostTransaction {
public:
    explicit HostTransaction(TDatabase& database);
    ~HostTransaction();
    HostTransaction(const HostTransaction&) = delete;
    HostTransaction& operator=(const HostTransaction&) = delete;

    // Commits the transaction this scope started; the caller's own transaction is left to it.
    void commit();

private:
    TDatabase& m_database;
    bool m_started;
};
