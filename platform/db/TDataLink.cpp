/*
 * Attaches a link to at most one data source at a time, registering and unregistering it with that
 * source, and reports whether the source is enabled and its dataset open.
 */
#include "platform/db/TDataLink.h"

#include "platform/db/TDataSet.h"
#include "platform/db/TDataSource.h"

TDataLink::~TDataLink() {
    SetDataSource(nullptr);
}

void TDataLink::SetDataSource(TDataSource* dataSource) {
    if (dataSource == m_dataSource)
        return;
    if (m_dataSource)
        m_dataSource->removeLink(this);
    m_dataSource = dataSource;
    if (m_dataSource)
        m_dataSource->addLink(this);
    ActiveChanged();
}

TDataSet* TDataLink::DataSet() const {
    return m_dataSource ? m_dataSource->DataSet() : nullptr;
}

bool TDataLink::Active() const {
    return m_dataSource && m_dataSource->Enabled() && DataSet() && DataSet()->Active();
}
