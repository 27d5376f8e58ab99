/*
 * Turns events from the master's data source into reopen calls on the detail, but only while the
 * link is active; CheckBrowseMode instead depends on the detail being open.
 */
#include "platform/db/MasterLink.h"

#include "platform/db/TQuery.h"

void MasterLink::ActiveChanged() {
    if (Active())
        m_detail.masterChanged();
}

void MasterLink::DataSetChanged() {
    if (Active())
        m_detail.masterRecordChanged();
}

void MasterLink::DataSetScrolled(int) {
    if (Active())
        m_detail.masterChanged();
}

void MasterLink::CheckBrowseMode() {
    if (m_detail.Active())
        m_detail.CheckBrowseMode();
}
