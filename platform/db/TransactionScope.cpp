#include "platform/db/TransactionScope.h"

#include "platform/db/DbBackend.h"

namespace {
// Scopes nest only last in, first out, so one name serves them all: each release or rollback
// meets the latest savepoint of the name, which is its own.
const char* const kSavepoint = "mocuna_scope";
} // namespace

TransactionScope::TransactionScope(DbConnection& connection)
    : m_connection(connection), m_nested(connection.inTransaction()) {
    if (m_nested)
        m_connection.setSavepoint(kSavepoint);
    else
        m_connection.startWriteTransaction();
}

TransactionScope::~TransactionScope() {
    rollback();
}

void TransactionScope::commit() {
    if (!m_open)
        return;
    if (m_nested)
        m_connection.releaseSavepoint(kSavepoint);
    else
        m_connection.commit();
    m_open = false;
}

void TransactionScope::rollback() {
    if (!m_open)
        return;
    m_open = false;
    try {
        if (m_nested) {
            m_connection.rollbackToSavepoint(kSavepoint);
            m_connection.releaseSavepoint(kSavepoint);
        } else if (m_connection.inTransaction()) {
            // The engine may have ended the transaction itself (SQLite on a full disk, a lost
            // server connection).
            m_connection.rollback();
        }
    } catch (const std::exception&) {
        // The connection is gone or its transaction ended with it: nothing of this work is left.
    }
}
