/*
 * Relays one dataset's notifications to the data links attached to this source. SetDataSet moves
 * the source's registration from the old dataset to the new one, and SetEnabled switches the relay
 * off or on; both send every link ActiveChanged so controls re-read their state. dataEvent maps
 * each DataEvent onto the matching TDataLink virtual.
 */
#include "platform/db/TDataSource.h"

#include "platform/db/TDataLink.h"
#include "platform/db/TDataSet.h"

#include <algorithm>

TDataSource::TDataSource(TComponent* owner) : TComponent(owner) {}

TDataSource::~TDataSource() {
    // SetDataSource(nullptr) calls removeLink, which shrinks m_links, so the loop ends.
    while (!m_links.empty())
        m_links.back()->SetDataSource(nullptr);
    SetDataSet(nullptr);
}

void TDataSource::SetDataSet(TDataSet* dataSet) {
    if (dataSet == m_dataSet)
        return;
    if (m_dataSet)
        m_dataSet->removeDataSource(this);
    m_dataSet = dataSet;
    if (m_dataSet)
        m_dataSet->addDataSource(this);
    // A copy, because a link may change its source inside ActiveChanged.
    for (TDataLink* link : std::vector<TDataLink*>(m_links))
        link->ActiveChanged();
}

void TDataSource::SetEnabled(bool enabled) {
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    for (TDataLink* link : std::vector<TDataLink*>(m_links))
        link->ActiveChanged();
}

TDataSetState TDataSource::State() const {
    return m_dataSet ? m_dataSet->State() : dsInactive;
}

void TDataSource::Edit() {
    if (m_autoEdit && m_dataSet && m_dataSet->State() == dsBrowse)
        m_dataSet->Edit();
}

void TDataSource::dataEvent(DataEvent event, TField* field, int distance) {
    if (!m_enabled)
        return;
    // A link may leave (or a control be freed) while the notification runs.
    for (TDataLink* link : std::vector<TDataLink*>(m_links)) {
        // A link that an earlier link's handler detached is skipped.
        if (std::find(m_links.begin(), m_links.end(), link) == m_links.end())
            continue;
        switch (event) {
        case DataEvent::ActiveChanged:
            link->ActiveChanged();
            break;
        case DataEvent::DataSetChanged:
            link->DataSetChanged();
            break;
        case DataEvent::DataSetScrolled:
            link->DataSetScrolled(distance);
            break;
        case DataEvent::RecordChanged:
            link->RecordChanged(field);
            break;
        case DataEvent::EditingChanged:
            link->EditingChanged();
            break;
        case DataEvent::UpdateData:
            link->UpdateData();
            break;
        case DataEvent::CheckBrowseMode:
            link->CheckBrowseMode();
            break;
        }
    }
}

void TDataSource::addLink(TDataLink* link) {
    m_links.push_back(link);
}

void TDataSource::removeLink(TDataLink* link) {
    m_links.erase(std::remove(m_links.begin(), m_links.end(), link), m_links.end());
}
