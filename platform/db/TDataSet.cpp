/*
 * Implements the dataset base that concrete datasets supply rows to: Open takes the column list
 * from openCursor, makes repeated names unique, binds the declared fields (or fields it creates,
 * one per column) and reads rows lazily into the record cache through fetchUpTo, only as far as
 * navigation or counting needs. The state, the current index and the Bof/Eof flags are shared by
 * every method. Edits go to a separate edit buffer, which Post stores into the cache and, without
 * cached updates, writes at once through writeChange. Each change reaches the data sources through
 * notify, which DisableControls can hold back into one pending notification.
 */
#include "platform/db/TDataSet.h"

#include "platform/db/TDataSource.h"
#include "platform/db/TDateTimeField.h"
#include "platform/db/TFloatField.h"
#include "platform/db/TIntegerField.h"
#include "platform/db/TStringField.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Text.h"

#include <algorithm>
#include <climits>

namespace {

// A float field also reads integer columns; a column of unknown kind fits any field.
bool fits(TFieldType field, TFieldType column) {
    // fits(ftFloat, ftInteger) is true, but fits(ftInteger, ftFloat) is false, so binding an
    // integer field to a float column raises the type-mismatch error.
    return column == ftUnknown || field == column || (field == ftFloat && column == ftInteger);
}

// Any type other than integer, float or date-time, ftUnknown included, gets a string field.
TField* newField(TFieldType type) {
    switch (type) {
    case ftInteger:
        return new TIntegerField;
    case ftFloat:
        return new TFloatField;
    case ftDateTime:
        return new TDateTimeField;
    default:
        return new TStringField;
    }
}

} // namespace

TDataSet::TDataSet(TComponent* owner) : TComponent(owner) {}

// Own fields are deleted first, so the loop below only detaches declared fields; copies are
// iterated because SetDataSet(nullptr) calls back into removeField or removeDataSource, which
// erase from these vectors.
TDataSet::~TDataSet() {
    releaseOwnFields();
    for (TField* field : std::vector<TField*>(m_fields))
        field->SetDataSet(nullptr);
    for (TDataSource* source : std::vector<TDataSource*>(m_dataSources))
        source->SetDataSet(nullptr);
}

void TDataSet::SetActive(bool active) {
    if (active)
        Open();
    else
        Close();
}

void TDataSet::Open() {
    if (Active())
        return;
    // BeforeOpen runs before the cursor opens, so if it throws, nothing has to be undone.
    if (BeforeOpen)
        BeforeOpen(this);
    std::vector<DbColumn> described = openCursor();
    try {
        // A query opened again, as a detail is at every move of its master, describes the same
        // columns: their names are made unique once.
        if (described != m_described) {
            m_described = std::move(described);
            // m_named keeps the renamed list, so a later open that describes the same columns
            // reuses it without renaming again.
            m_columns = m_described;
            nameRepeatedColumns();
            m_named = m_columns;
        } else {
            m_columns = m_named;
        }
        // A declared field with no matching column, or with an unfitting type, throws here, into
        // the catch below.
        bindFields();
        m_cache.clear();
        m_allFetched = false;
        m_state = dsBrowse;
        // Reads at most the first row, so opening a large query costs a single fetch.
        fetchUpTo(0);
    } catch (...) {
        m_state = dsInactive;
        closeCursor();
        m_cache.clear();
        m_columns.clear();
        releaseOwnFields();
        for (TField* field : m_fields)
            field->bindColumn(-1);
        throw;
    }
    m_modified = false;
    // Without rows m_current is -1 and both Bof and Eof are true.
    m_current = m_cache.count() > 0 ? 0 : -1;
    m_bof = true;
    m_eof = m_cache.count() == 0;
    notify(DataEvent::ActiveChanged);
    if (AfterOpen)
        AfterOpen(this);
}

void TDataSet::Close() {
    if (!Active())
        return;
    closeCursor();
    m_cache.clear();
    m_columns.clear();
    m_editBuffer.clear();
    m_current = -1;
    m_eof = m_bof = true;
    // Marked as all fetched so fetchUpTo never calls fetchRow on the closed cursor.
    m_allFetched = true;
    m_modified = false;
    m_state = dsInactive;
    // Unbinding comes before own fields are released; cached changes in m_cache are dropped with
    // the records.
    for (TField* field : m_fields)
        field->bindColumn(-1);
    releaseOwnFields();
    notify(DataEvent::ActiveChanged);
}

void TDataSet::First() {
    checkActive();
    CheckBrowseMode();
    // moveCurrent does nothing when record 0 is already current, so only a real move sends
    // DataSetScrolled.
    fetchUpTo(0);
    if (m_cache.count() > 0)
        moveCurrent(0);
    m_bof = true;
    m_eof = m_cache.count() == 0;
}

void TDataSet::Next() {
    MoveBy(1);
}

void TDataSet::Prior() {
    MoveBy(-1);
}

void TDataSet::Last() {
    checkActive();
    CheckBrowseMode();
    // Every row is read so that the last record is the source's last, not the last one read so
    // far.
    FetchAll();
    if (m_cache.count() > 0)
        moveCurrent(m_cache.count() - 1);
    m_bof = m_cache.count() == 0;
    m_eof = true;
}

int TDataSet::MoveBy(int distance) {
    checkActive();
    CheckBrowseMode();
    // An empty set has nothing to move to: both flags are set and 0 is returned.
    if (m_current < 0) {
        m_bof = m_eof = true;
        return 0;
    }
    // Summed in long long so that m_current + distance cannot overflow int.
    const long long wanted = static_cast<long long>(m_current) + distance;
    int target = m_current;
    if (distance > 0) {
        // Capped at INT_MAX - 1 because fetchUpTo loops while count <= index, and the count must
        // stay within int.
        fetchUpTo(static_cast<int>(std::min<long long>(wanted, INT_MAX - 1)));
        target = static_cast<int>(std::min<long long>(wanted, m_cache.count() - 1));
        m_bof = false;
        // Eof is set when the move fell short; e.g. 10 rows in all, current 7, MoveBy(5): wanted
        // 12, target 9, moved 2 < 5, so Eof is true and 2 is returned.
        m_eof = target - m_current < distance;
    } else if (distance < 0) {
        target = static_cast<int>(std::max<long long>(wanted, 0));
        m_eof = false;
        // Mirrors the forward case: current 2, MoveBy(-5) gives target 0, moved -2 > -5, so Bof is
        // true.
        m_bof = target - m_current > distance;
    }
    const int moved = target - m_current;
    moveCurrent(target);
    return moved;
}

bool TDataSet::IsEmpty() const {
    return m_cache.count() == 0;
}

int TDataSet::RecordCount() {
    // Reads every remaining row, so on a large query the first call is costly.
    FetchAll();
    return m_cache.count();
}

void TDataSet::Edit() {
    checkActive();
    if (m_state == dsEdit || m_state == dsInsert)
        return;
    // Editing an empty dataset becomes an insert.
    if (m_cache.count() == 0) {
        Insert();
        return;
    }
    CheckBrowseMode();
    checkCanModify();
    // The buffer is a copy of the record's values; the cache stays as it was until Post, so Cancel
    // only has to drop the buffer.
    m_editBuffer = m_cache.at(m_current).values;
    m_modified = false;
    setState(dsEdit);
}

void TDataSet::Insert() {
    checkActive();
    CheckBrowseMode();
    checkCanModify();
    // Inserts before the current record, or at 0 when there is none (m_current is -1).
    insertAt(std::max(m_current, 0));
}

void TDataSet::Append() {
    checkActive();
    CheckBrowseMode();
    checkCanModify();
    // Every row is read first, so the new record goes after the source's last row.
    FetchAll();
    insertAt(m_cache.count());
}

void TDataSet::Post() {
    if (m_state != dsEdit && m_state != dsInsert)
        raiseNotEditing();
    // Editors are written into the buffer first, so the comparison below sees their text.
    UpdateRecord();
    // Without cached updates, a modify is written only if the buffer differs from the cached
    // record; with cached updates nothing is written now.
    if (m_state == dsEdit && !m_cachedUpdates && m_cache.differs(m_current, m_editBuffer)) {
        DataRecord change = m_cache.at(m_current);
        change.oldValues = change.values;
        change.values = m_editBuffer;
        writeChange(ukModify, change);
    }
    if (m_state == dsInsert && !m_cachedUpdates) {
        DataRecord change;
        change.values = m_editBuffer;
        change.status = usInserted;
        writeChange(ukInsert, change);
        // Once written, the new record no longer counts as a pending insert.
        m_cache.at(m_current).status = usUnmodified;
    }
    if (m_state == dsInsert)
        m_cache.at(m_current).values = std::move(m_editBuffer);
    else
        m_cache.storeValues(m_current, std::move(m_editBuffer), m_cachedUpdates);
    // Clears the buffer, resyncs the current index and sends EditingChanged.
    returnToBrowse();
    notify(DataEvent::DataSetChanged);
}

void TDataSet::Cancel() {
    // Unlike Post, Cancel outside edit or insert state is a quiet no-op.
    if (m_state != dsEdit && m_state != dsInsert)
        return;
    if (m_state == dsInsert)
        m_cache.discard(m_current);
    returnToBrowse();
    notify(DataEvent::DataSetChanged);
}

void TDataSet::Delete() {
    checkActive();
    if (m_state == dsInsert) {
        // Deleting a record still being inserted just discards it.
        Cancel();
        return;
    }
    if (m_cache.count() == 0)
        throw EDatabaseError(qualified("Cannot perform this operation on an empty dataset"));
    // Only the links are asked to settle their edits (detail datasets, controls); this dataset's
    // own state is not posted here.
    notify(DataEvent::CheckBrowseMode);
    checkCanModify();
    if (!m_cachedUpdates)
        writeChange(ukDelete, m_cache.at(m_current));
    m_cache.remove(m_current, m_cachedUpdates);
    returnToBrowse();
    notify(DataEvent::DataSetChanged);
}

void TDataSet::UpdateRecord() {
    if (m_state != dsEdit && m_state != dsInsert)
        raiseNotEditing();
    notify(DataEvent::UpdateData);
}

void TDataSet::CheckBrowseMode() {
    checkActive();
    // Links settle first, so detail datasets post or cancel before this one does.
    notify(DataEvent::CheckBrowseMode);
    if (m_state == dsEdit || m_state == dsInsert) {
        // Editors are written first because their writes set m_modified, which decides between
        // Post and Cancel.
        UpdateRecord();
        if (m_modified)
            Post();
        else
            Cancel();
    }
}

void TDataSet::DisableControls() {
    ++m_disableCount;
}

void TDataSet::EnableControls() {
    // Only the call that brings the count to 0 sends anything; e.g. two Disables and one Enable
    // send nothing. An extra Enable at 0 is ignored.
    if (m_disableCount == 0 || --m_disableCount > 0)
        return;
    const bool activeChange = m_pendingActiveChange;
    const bool change = m_pendingChange;
    m_pendingActiveChange = m_pendingChange = false;
    // ActiveChanged takes the place of a pending DataSetChanged, since links re-read everything on
    // it.
    if (activeChange)
        notify(DataEvent::ActiveChanged);
    else if (change)
        notify(DataEvent::DataSetChanged);
}

TField* TDataSet::FindField(std::string_view name) const {
    // Linear search; with two fields whose names differ only in letter case, the first one wins.
    for (TField* field : m_fields)
        if (SameText(field->FieldName(), name))
            return field;
    return nullptr;
}

TField* TDataSet::FieldByName(std::string_view name) const {
    if (TField* field = FindField(name))
        return field;
    throw EDatabaseError(FormatMessage("Field '%s' not found", std::string(name)));
}

// Targets index before + count - 1: e.g. 20 read and count 10 ask for index 29, returning 10, or
// fewer at the end of the source. A count of 0 or less, or a closed dataset, returns 0.
int TDataSet::FetchMore(int count) {
    const int before = m_cache.count();
    if (count > 0 && Active())
        fetchUpTo(
            static_cast<int>(std::min<long long>(static_cast<long long>(before) + count - 1, INT_MAX - 1)));
    return m_cache.count() - before;
}

void TDataSet::FetchAll() {
    if (!Active() || m_allFetched)
        return;
    // The hook is called only while rows remain.
    willFetchAll();
    fetchUpTo(INT_MAX - 1);
}

Variant TDataSet::RecordValue(int index, int fieldIndex) const {
    const int column = Fields(fieldIndex)->columnIndex();
    // An unbound field reads as an empty Variant.
    if (column < 0)
        return Variant();
    if (index == m_current && (m_state == dsEdit || m_state == dsInsert))
        return m_editBuffer.at(static_cast<size_t>(column));
    return m_cache.at(index).values.at(static_cast<size_t>(column));
}

TUpdateStatus TDataSet::RecordUpdateStatus(int index) const {
    return m_cache.at(index).status;
}

void TDataSet::MoveTo(int index) {
    checkActive();
    CheckBrowseMode();
    fetchUpTo(std::max(index, 0));
    if (m_cache.count() == 0)
        return;
    m_bof = m_eof = false;
    moveCurrent(std::clamp(index, 0, m_cache.count() - 1));
}

void TDataSet::SetCachedUpdates(bool cached) {
    if (cached == m_cachedUpdates)
        return;
    // Turning cached updates off on an open dataset drops its pending changes.
    if (!cached && Active())
        CancelUpdates();
    m_cachedUpdates = cached;
}

void TDataSet::ApplyUpdates() {
    // The base raises the same error as checkCanModify; only overriding datasets apply anything.
    throw EDatabaseError(qualified("Cannot modify a read-only dataset"));
}

bool TDataSet::UpdatesPending() const {
    return m_cache.updatesPending();
}

void TDataSet::CommitUpdates() {
    m_cache.commit();
    // Keeps m_current within the record count after the cache changed.
    resyncCurrent();
    notify(DataEvent::DataSetChanged);
}

void TDataSet::CancelUpdates() {
    // Cancel first, so a record being inserted is discarded before the cached changes are dropped.
    Cancel();
    m_cache.cancel();
    resyncCurrent();
    notify(DataEvent::DataSetChanged);
}

TUpdateStatus TDataSet::UpdateStatus() const {
    return m_current < 0 ? usUnmodified : m_cache.at(m_current).status;
}

Variant TDataSet::fieldValue(const TField& field) const {
    const int column = field.columnIndex();
    if (column < 0)
        return Variant();
    const auto at = static_cast<size_t>(column);
    // Priority: the record being applied, then the edit buffer, then the current record; without a
    // current record the value is empty.
    if (m_applyRecord)
        return m_applyRecord->values.at(at);
    if (m_state == dsEdit || m_state == dsInsert)
        return m_editBuffer.at(at);
    return m_current < 0 ? Variant() : m_cache.at(m_current).values.at(at);
}

void TDataSet::setFieldValue(TField& field, const Variant& value) {
    if (m_state != dsEdit && m_state != dsInsert)
        raiseNotEditing();
    if (field.ReadOnly())
        throw EDatabaseError(FormatMessage("Field '%s' cannot be modified", field.FieldName()));
    const int column = field.columnIndex();
    if (column < 0)
        throw EDatabaseError(FormatMessage("Field '%s' not found", field.FieldName()));
    // The value is converted to the field's type before it is stored; m_modified then makes
    // CheckBrowseMode post rather than cancel.
    m_editBuffer.at(static_cast<size_t>(column)) = value.ConvertTo(field.DataType());
    m_modified = true;
    notify(DataEvent::RecordChanged, &field);
}

Variant TDataSet::fieldOldValue(const TField& field) const {
    const int column = field.columnIndex();
    if (column < 0 || (!m_applyRecord && m_current < 0))
        return Variant();
    return oldValueOf(m_applyRecord ? *m_applyRecord : m_cache.at(m_current), static_cast<size_t>(column));
}

void TDataSet::addField(TField* field) {
    m_fields.push_back(field);
}

void TDataSet::removeField(TField* field) {
    // Erased from both lists, so a field freed elsewhere is not deleted again by releaseOwnFields.
    std::erase(m_fields, field);
    std::erase(m_ownFields, field);
}

int TDataSet::fieldIndex(const TField* field) const {
    const auto it = std::find(m_fields.begin(), m_fields.end(), field);
    return it == m_fields.end() ? -1 : static_cast<int>(it - m_fields.begin());
}

void TDataSet::addDataSource(TDataSource* source) {
    m_dataSources.push_back(source);
}

void TDataSet::removeDataSource(TDataSource* source) {
    std::erase(m_dataSources, source);
}

void TDataSet::notify(DataEvent event, TField* field, int distance) {
    // CheckBrowseMode and UpdateData are requests that Post and navigation depend on, so they pass
    // even while controls are disabled; other events only set a pending flag.
    const bool request = event == DataEvent::CheckBrowseMode || event == DataEvent::UpdateData;
    if (m_disableCount > 0 && !request) {
        if (event == DataEvent::ActiveChanged)
            m_pendingActiveChange = true;
        else
            m_pendingChange = true;
        return;
    }
    // Iterates a copy because a source may leave the dataset while it handles the event.
    for (TDataSource* source : std::vector<TDataSource*>(m_dataSources))
        source->dataEvent(event, field, distance);
}

void TDataSet::bindFields() {
    // Without declared fields, one field per column is created; SetDataSet registers each in
    // m_fields. Extra columns without fields are allowed.
    if (m_fields.empty())
        createOwnFields();
    for (size_t i = 0; i < m_fields.size(); ++i) {
        TField* field = m_fields[i];
        const auto named = [field](const DbColumn& c) { return SameText(c.name, field->FieldName()); };
        // Fields are mostly declared in the order of the columns: the column at the field's own
        // place is looked at first.
        const auto column = i < m_columns.size() && named(m_columns[i])
                                ? m_columns.begin() + static_cast<std::ptrdiff_t>(i)
                                : std::find_if(m_columns.begin(), m_columns.end(), named);
        if (column == m_columns.end())
            throw EDatabaseError(FormatMessage("Field '%s' not found", field->FieldName()));
        if (!fits(field->DataType(), column->type))
            throw EDatabaseError(FormatMessage(
                FormatMessage(FormatMessage("Type mismatch for field '%s', expecting: %s actual: %s",
                                            field->FieldName()),
                              FieldTypeName(field->DataType())),
                FieldTypeName(column->type)));
        // The column index addresses both the edit buffer and the cached values.
        field->bindColumn(static_cast<int>(column - m_columns.begin()));
    }
}

void TDataSet::createOwnFields() {
    for (const DbColumn& column : m_columns) {
        TField* field = newField(column.type);
        field->SetFieldName(column.name);
        // The size is set only when the column reports a positive one.
        if (column.size > 0)
            field->SetSize(column.size);
        field->SetDataSet(this);
        m_ownFields.push_back(field);
    }
}

void TDataSet::releaseOwnFields() {
    // Iterates a copy because removeField erases from m_ownFields.
    for (TField* field : std::vector<TField*>(m_ownFields))
        delete field;
    m_ownFields.clear();
}

bool TDataSet::fetchUpTo(int index) {
    std::vector<Variant> row;
    // Reads until the record index is in the cache or the source runs out; after fetchRow returns
    // false, fetchRow is not called again. Returns whether that record exists.
    while (m_cache.count() <= index && !m_allFetched) {
        if (fetchRow(row))
            m_cache.appendFetched(std::move(row));
        else
            m_allFetched = true;
    }
    return index < m_cache.count();
}

void TDataSet::moveCurrent(int index) {
    if (index == m_current)
        return;
    // E.g. moving from 3 to 7 sends DataSetScrolled(4).
    const int distance = index - m_current;
    m_current = index;
    notify(DataEvent::DataSetScrolled, nullptr, distance);
}

void TDataSet::resyncCurrent() {
    // Clamps the current index into the records still present; Bof and Eof end up both true when
    // empty and both false otherwise.
    fetchUpTo(std::max(m_current, 0));
    if (m_cache.count() == 0)
        m_current = -1;
    else
        m_current = std::clamp(m_current, 0, m_cache.count() - 1);
    m_bof = m_eof = m_cache.count() == 0;
}

void TDataSet::returnToBrowse() {
    const bool wasEditing = m_state != dsBrowse;
    m_state = dsBrowse;
    m_editBuffer.clear();
    m_modified = false;
    resyncCurrent();
    // EditingChanged is sent only when the state really left edit or insert.
    if (wasEditing)
        notify(DataEvent::EditingChanged);
}

void TDataSet::insertAt(int index) {
    // The new record has one value per column; m_current is set directly, without DataSetScrolled,
    // since DataSetChanged below makes links re-read everything.
    m_cache.insertNew(index, static_cast<int>(m_columns.size()));
    m_current = index;
    m_editBuffer = m_cache.at(index).values;
    m_modified = false;
    m_bof = m_eof = false;
    setState(dsInsert);
    notify(DataEvent::DataSetChanged);
}

// Compares without regard to case against earlier columns only, renamed ones included: ID, id, ID
// become ID, id_1, ID_2, as ID_1 is taken by id_1.
void TDataSet::nameRepeatedColumns() {
    for (size_t i = 1; i < m_columns.size(); ++i) {
        const auto takenBefore = [this, i](const std::string& name) {
            for (size_t j = 0; j < i; ++j)
                if (SameText(m_columns[j].name, name))
                    return true;
            return false;
        };
        if (!takenBefore(m_columns[i].name))
            continue;
        const std::string base = m_columns[i].name;
        for (int suffix = 1; takenBefore(m_columns[i].name); ++suffix)
            m_columns[i].name = base + "_" + std::to_string(suffix);
    }
}

void TDataSet::checkActive() const {
    if (!Active())
        throw EDatabaseError(qualified("Cannot perform this operation on a closed dataset"));
}

void TDataSet::checkCanModify() const {
    if (!canModify())
        throw EDatabaseError(qualified("Cannot modify a read-only dataset"));
}

void TDataSet::setState(TDataSetState state) {
    if (state == m_state)
        return;
    m_state = state;
    notify(DataEvent::EditingChanged);
}

void TDataSet::raiseNotEditing() const {
    throw EDatabaseError(qualified("Dataset not in edit or insert mode"));
}

std::string TDataSet::qualified(const std::string& message) const {
    // A dataset without a name gives the message unchanged.
    return Name().empty() ? message : Name() + ": " + message;
}
