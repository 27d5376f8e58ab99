#pragma once
#include "platform/rtl/PlatformApi.h"
// Connects data-aware controls and detail datasets (through their data links) to one dataset.
#include "platform/db/DbTypes.h"
#include "platform/rtl/TComponent.h"

#include <vector>

class TDataLink;
class TDataSet;
class TField;

class PLATFORM_API TDataSource : public TComponent {
public:
    explicit TDataSource(TComponent* owner = nullptr);
    // Detaches its links and leaves its dataset.
    ~TDataSource() override;

    TDataSet* DataSet() const { return m_dataSet; }
    void SetDataSet(TDataSet* dataSet);
    // A disabled source passes no notification on and its links count as inactive.
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Whether a control's change of a value first puts the dataset into edit state.
    bool AutoEdit() const { return m_autoEdit; }
    void SetAutoEdit(bool autoEdit) { m_autoEdit = autoEdit; }
    // The dataset's state; dsInactive without a dataset.
    TDataSetState State() const;
    // Puts a browsing dataset into edit state when AutoEdit is on (what a control calls before it
    // writes a value).
    void Edit();

    // Called by the dataset: passes a notification to every link.
    void dataEvent(DataEvent event, TField* field = nullptr, int distance = 0);
    // Called by TDataLink::SetDataSource.
    void addLink(TDataLink* link);
    void removeLink(TDataLink* link);

private:
    TDataSet* m_dataSet = nullptr;
    bool m_enabled = true;
    bool m_autoEdit = true;
    std::vector<TDataLink*> m_links;
};
