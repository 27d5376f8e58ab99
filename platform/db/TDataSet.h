#pragma once
#include "platform/rtl/PlatformApi.h"
// The base of every dataset: a cursor over records read lazily from a source, the current record,
// editing through an edit buffer, the field list, notifications to data sources, and the cache of
// changes that cached updates keep until they are applied.
#include "platform/db/DbBackend.h"
#include "platform/db/DbTypes.h"
#include "platform/db/RecordCache.h"
#include "platform/db/Variant.h"
#include "platform/rtl/TComponent.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TDataSource;
class TField;

class PLATFORM_API TDataSet : public TComponent {
public:
    using TDataSetNotifyEvent = std::function<void(TDataSet* dataSet)>;

    explicit TDataSet(TComponent* owner = nullptr);
    // Closes (dropping cached changes) and releases the declared fields.
    ~TDataSet() override;

    TDataSetState State() const { return m_state; }
    bool Active() const { return m_state != dsInactive; }
    void SetActive(bool active);
    // Runs BeforeOpen, opens the source, binds the fields, reads up to the first record.
    void Open();
    // Drops the records and every cached change; declared fields stay, own fields go.
    void Close();

    // Navigation; each first settles a pending edit (posted if modified, else cancelled) and
    // lets detail datasets settle theirs.
    void First();
    void Next();
    void Prior();
    // Reads every remaining row first.
    void Last();
    // Moves by distance records within the records available; returns the distance moved.
    int MoveBy(int distance);
    // The current record counted from 1; 0 without records.
    int RecNo() const { return m_current + 1; }
    // A Next found no further record (or the set is empty).
    bool Eof() const { return m_eof; }
    // A Prior found no earlier record, or First was the last move (or the set is empty).
    bool Bof() const { return m_bof; }
    bool IsEmpty() const;
    // Every record: reads all remaining rows first.
    int RecordCount();

    // Editing. Edit/Insert/Append enter edit or insert state; Post stores the edit buffer (in the
    // cache under cached updates, a post that changed nothing stores nothing); Cancel drops it.
    void Edit();
    void Insert();
    void Append();
    // Raises "<Name>: Dataset not in edit or insert mode" outside edit or insert state.
    void Post();
    void Cancel();
    void Delete();
    // A value was written since Edit or Insert.
    bool Modified() const { return m_modified; }
    // Asks the data-aware controls to write their open editors into the record.
    void UpdateRecord();
    // Settles a pending edit: posted when modified, else cancelled.
    void CheckBrowseMode();

    // While disabled (counted), data sources pass no notification on; enabling again sends one
    // ActiveChanged or DataSetChanged for everything that happened meanwhile.
    void DisableControls();
    void EnableControls();

    // Fields, looked up by name without regard to letter case.
    int FieldCount() const { return static_cast<int>(m_fields.size()); }
    TField* Fields(int index) const { return m_fields.at(static_cast<size_t>(index)); }
    TField* FindField(std::string_view name) const;
    // As FindField; a missing name raises "Field '%s' not found".
    TField* FieldByName(std::string_view name) const;

    TDataSetNotifyEvent BeforeOpen;
    TDataSetNotifyEvent AfterOpen;

    // Lazy reading: rows come from the source only as far as asked.
    // Records available now (read rows and cached insertions, cached deletions not counted).
    int FetchedCount() const { return m_cache.count(); }
    // Reads up to count further rows; returns how many arrived.
    int FetchMore(int count);
    bool AllFetched() const { return m_allFetched; }
    void FetchAll();

    // Record access for grids, without moving the current record: the value of field fieldIndex
    // in record index (0-based) as shown now, the edit buffer and cached changes included.
    Variant RecordValue(int index, int fieldIndex) const;
    // The update mark of record index.
    TUpdateStatus RecordUpdateStatus(int index) const;
    // The current record (0-based); -1 without records.
    int RecordIndex() const { return m_current; }
    // Makes record index current (reading rows up to it when needed), as a move does.
    void MoveTo(int index);

    // Cached updates: changes stay in the dataset until applied and committed.
    bool CachedUpdates() const { return m_cachedUpdates; }
    void SetCachedUpdates(bool cached);
    // Writes every cached change; the datasets that can write override this.
    virtual void ApplyUpdates();
    // The last apply succeeded: the cached changes become plain data.
    void CommitUpdates();
    // Drops every cached change: records as read, deleted ones back.
    void CancelUpdates();
    // The update mark of the current record.
    TUpdateStatus UpdateStatus() const;
    bool UpdatesPending() const;

    // Value of a bound field in the current record (edit buffer while editing, the record being
    // applied during an apply).
    Variant fieldValue(const TField& field) const;
    void setFieldValue(TField& field, const Variant& value);
    Variant fieldOldValue(const TField& field) const;
    // Called by TField::SetDataSet and TDataSource::SetDataSet.
    void addField(TField* field);
    void removeField(TField* field);
    int fieldIndex(const TField* field) const;
    void addDataSource(TDataSource* source);
    void removeDataSource(TDataSource* source);

protected:
    // The source of records, provided by the concrete dataset.
    virtual std::vector<DbColumn> openCursor() = 0;
    virtual bool fetchRow(std::vector<Variant>& row) = 0;
    // Every remaining row is about to be fetched: the source may send them in one go.
    virtual void willFetchAll() {}
    virtual void closeCursor() = 0;
    // Whether the records may be changed.
    virtual bool canModify() const = 0;
    // Writes one change at once (a post or delete without cached updates).
    virtual void writeChange(TUpdateKind kind, const DataRecord& record) = 0;

    // Sends a notification to every data source of this dataset.
    void notify(DataEvent event, TField* field = nullptr, int distance = 0);
    RecordCache& cache() { return m_cache; }
    // While set, fields read this record (the apply of a cached change).
    void setApplyRecord(const DataRecord* record) { m_applyRecord = record; }
    const std::vector<DbColumn>& columns() const { return m_columns; }
    // The message prefixed by the dataset's name and ": ", as dataset errors read.
    std::string qualified(const std::string& message) const;

private:
    void bindFields();
    void createOwnFields();
    void releaseOwnFields();
    bool fetchUpTo(int index);
    void moveCurrent(int index);
    void resyncCurrent();
    void returnToBrowse();
    void insertAt(int index);
    void nameRepeatedColumns();
    void checkActive() const;
    void checkCanModify() const;
    void setState(TDataSetState state);
    [[noreturn]] void raiseNotEditing() const;

    TDataSetState m_state = dsInactive;
    std::vector<DbColumn> m_columns;
    std::vector<DbColumn> m_described; // the columns as the last cursor described them
    std::vector<DbColumn> m_named;     // the same with their names made unique
    std::vector<TField*> m_fields;
    std::vector<TField*> m_ownFields;
    std::vector<TDataSource*> m_dataSources;
    RecordCache m_cache;
    int m_current = -1;
    bool m_eof = true;
    bool m_bof = true;
    bool m_allFetched = true;
    bool m_cachedUpdates = false;
    std::vector<Variant> m_editBuffer;
    bool m_modified = false;
    const DataRecord* m_applyRecord = nullptr;
    int m_disableCount = 0;
    bool m_pendingActiveChange = false;
    bool m_pendingChange = false;
};
