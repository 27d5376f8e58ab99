#pragma once
// An observer of a dataset through a data source: controls and detail datasets derive from it and
// override the notifications they care about.
class TDataSet;
class TDataSource;
class TField;

class TDataLink {
public:
    TDataLink() = default;
    // Leaves its data source.
    virtual ~TDataLink();
    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;

    TDataSource* DataSource() const { return m_dataSource; }
    void SetDataSource(TDataSource* dataSource);
    // The data source's dataset, or null.
    TDataSet* DataSet() const;
    // The data source is enabled and its dataset is open.
    bool Active() const;

    // The dataset opened or closed.
    virtual void ActiveChanged() {}
    // The records changed as a whole (post, cancel, delete, insert, cancelled updates, reopening).
    virtual void DataSetChanged() {}
    // The current record moved by distance records (0 when the distance is not known).
    virtual void DataSetScrolled(int distance) { (void)distance; }
    // A value of the current record changed; field is null when several did.
    virtual void RecordChanged(TField* field) { (void)field; }
    // The dataset entered or left edit or insert state.
    virtual void EditingChanged() {}
    // Asks the control to write an open editor's text into the record before a post.
    virtual void UpdateData() {}
    // The dataset is about to move or change its master data: settle pending edits.
    virtual void CheckBrowseMode() {}

private:
    TDataSource* m_dataSource = nullptr;
};
