#include "sql/HostTransaction.h"

#include "platform/db/TDatabase.h"

HostTransaction::HostTransaction(TDatabase& database)
    : m_database(database), m_started(!database.InTransaction()) {
    if (m_started)
        m_database.StartTransaction();
}

HostTransaction::~HostTransaction() {
    if (!m_started || !m_database.InTransaction())
        return;
    // Only reached while an error leaves the scope; that error is the one to report, so a failing
    // rollback must not replace it (the connection drops the transaction when it closes anyway).
    try {
        m_database.Rollback();
    } catch (...) {
    }
}

void HostTransaction::commit() {
    if (m_started)
        m_database.Commit();
    m_started = false;
}
