// Editing a query: states and their errors, read-only fields, posts that change nothing, inserts,
// deletes, the values grids read without moving, and the notifications data links receive.
#include "platform/db/TDataLink.h"
#include "platform/db/TDataSource.h"
#include "platform/db/TFloatField.h"
#include "platform/db/TStringField.h"
#include "platform/db/TUpdateSQL.h"
#include "platform/rtl/Exceptions.h"
#include "tests/db/SampleTables.h"
#include "tests/support/LocalizedNumber.h"

#include <functional>
#include <memory>

namespace {

// Records every notification as a word; UpdateData runs an optional action (an open editor).
class RecordingLink : public TDataLink {
public:
    // One entry per notification, in the order received.
    std::vector<std::string> events;
    std::function<void()> onUpdateData;
    void ActiveChanged() override { events.push_back("active"); }
    void DataSetChanged() override { events.push_back("changed"); }
    // The distance is recorded, so a single Next reads "scrolled1".
    void DataSetScrolled(int distance) override { events.push_back("scrolled" + std::to_string(distance)); }
    void RecordChanged(TField* field) override {
        // A null field stands for a change of the whole record and is recorded as "record:".
        events.push_back("record:" + (field ? field->FieldName() : ""));
    }
    void EditingChanged() override { events.push_back("editing"); }
    void UpdateData() override {
        events.push_back("update");
        if (onUpdateData)
            onUpdateData();
    }
};

// Cached updates are on but no update object is set, so edits are allowed and stay in the cache;
// SPDM00 is read-only, and the price is the field that is edited.
class EditTest : public SampleDatabaseTest {
protected:
    void SetUpSample() override {
        query = NewQuery(owner.get(), {"SELECT GSDW00, DHAO00, SPDM00, DJIA00, SL0000 FROM LINE",
                                       "WHERE GSDW00 = '01' ORDER BY DHAO00, SPDM00"});
        query->SetName("qry_lines");
        item = addField<TStringField>("SPDM00");
        item->SetReadOnly(true);
        price = addField<TFloatField>("DJIA00");
        query->SetCachedUpdates(true);
        query->Open();
    }
    template <class F> F* addField(const char* name) {
        auto* field = new F(owner.get());
        field->SetFieldName(name);
        field->SetDataSet(query);
        return field;
    }
    TQuery* query = nullptr;
    TField* item = nullptr;
    TField* price = nullptr;
};

// The error names the dataset; a Post on a closed query fails the same way.
TEST_P(EditTest, WritesOutsideEditStateFailWithTheDatasetsName) {
    EXPECT_EQ(DatabaseErrorOf([&] { query->Post(); }), "qry_lines: Dataset not in edit or insert mode");
    EXPECT_EQ(DatabaseErrorOf([&] { price->SetAsFloat(9); }),
              "qry_lines: Dataset not in edit or insert mode");
    query->Close();
    EXPECT_EQ(DatabaseErrorOf([&] { query->Post(); }), "qry_lines: Dataset not in edit or insert mode");
}

TEST_P(EditTest, ReadOnlyFieldCannotBeModified) {
    query->Edit();
    EXPECT_EQ(DatabaseErrorOf([&] { item->SetAsString("ZZ"); }), "Field 'SPDM00' cannot be modified");
    EXPECT_EQ(item->AsString(), "A1");
}

// With neither a cache nor an update object, Edit is refused and the query stays browsing.
TEST_P(EditTest, QueryWithoutCacheOrUpdateObjectIsReadOnly) {
    query->Close();
    query->SetCachedUpdates(false);
    query->Open();
    EXPECT_EQ(DatabaseErrorOf([&] { query->Edit(); }), "qry_lines: Cannot modify a read-only dataset");
    EXPECT_EQ(query->State(), dsBrowse);
}

// Until Post, RecordValue already shows the edit buffer; after Post the old and new values differ,
// the update status is usModified, and the database still holds the read value.
TEST_P(EditTest, PostOfAChangedValueCachesAModification) {
    query->Edit();
    EXPECT_EQ(query->State(), dsEdit);
    price->SetAsFloat(1.75);
    EXPECT_TRUE(query->Modified());
    EXPECT_EQ(query->RecordValue(0, price->Index()), Variant(1.75)); // grids see the edit buffer
    query->Post();
    EXPECT_EQ(query->State(), dsBrowse);
    EXPECT_EQ(query->UpdateStatus(), usModified);
    EXPECT_TRUE(query->UpdatesPending());
    EXPECT_EQ(price->OldValue().AsFloat(), 1.5);
    EXPECT_EQ(price->NewValue().AsFloat(), 1.75);
    EXPECT_EQ(Db().Scalar("SELECT DJIA00 FROM LINE WHERE SPDM00 = 'A1'"),
              Localized("1.5")); // nothing written yet
}

// Setting the same value twice, once as a number and once as text, leaves the record unmodified,
// so Post caches nothing.
TEST_P(EditTest, PostThatChangesNothingCachesNothing) {
    query->Edit();
    price->SetAsFloat(1.5);
    price->SetAsString("1.5");
    query->Post();
    EXPECT_EQ(query->UpdateStatus(), usUnmodified);
    EXPECT_FALSE(query->UpdatesPending());
}

TEST_P(EditTest, CancelRestoresTheRecord) {
    query->Edit();
    price->SetAsFloat(99);
    query->Cancel();
    EXPECT_EQ(price->AsFloat(), 1.5);
    EXPECT_FALSE(query->UpdatesPending());
}

// Inserting at index 1 places the blank record before A2, which moves to index 2; Cancel removes
// the blank, leaving 3 records again.
TEST_P(EditTest, InsertAddsABlankRecordAtTheCurrentPlace) {
    query->Next();
    query->Insert();
    EXPECT_EQ(query->State(), dsInsert);
    EXPECT_EQ(query->RecordIndex(), 1);
    EXPECT_TRUE(price->IsNull());
    EXPECT_EQ(query->RecordValue(2, item->Index()), Variant("A2"));
    query->Cancel();
    EXPECT_EQ(query->RecordCount(), 3);
    query->Insert();
    price->SetAsFloat(5);
    query->Post();
    EXPECT_EQ(query->UpdateStatus(), usInserted);
    EXPECT_EQ(query->RecordValue(1, price->Index()), Variant(5.0));
}

// With no record to edit, Edit switches to insert state.
TEST_P(EditTest, EditOfAnEmptySetInserts) {
    query->Close();
    query->SQL().Clear();
    query->SQL().Add("SELECT GSDW00, DHAO00, SPDM00, DJIA00, SL0000 FROM LINE WHERE 1 = 0");
    query->Open();
    query->Edit();
    EXPECT_EQ(query->State(), dsInsert);
}

// The deleted A2 is hidden, and the current row moves to B1; CancelUpdates drops both the deletion
// and A1's later edit.
TEST_P(EditTest, DeleteHidesTheRecordUntilUpdatesAreCancelled) {
    query->Next();
    query->Delete();
    EXPECT_EQ(query->RecordCount(), 2);
    EXPECT_EQ(item->AsString(), "B1");
    EXPECT_TRUE(query->UpdatesPending());
    query->First();
    query->Edit();
    price->SetAsFloat(8);
    query->Post();
    query->CancelUpdates();
    EXPECT_FALSE(query->UpdatesPending());
    std::vector<std::string> items;
    for (query->First(); !query->Eof(); query->Next())
        items.push_back(item->AsString() + "=" + price->AsString());
    EXPECT_EQ(items, (std::vector<std::string>{Localized("A1=1.5"), Localized("A2=2.25"), "B1=3"}));
}

// FetchMore loads rows ahead, so index 2 can be read while the current row stays at 0; RecNo
// counts from 1, so index 2 is 3.
TEST_P(EditTest, RecordValueReadsWithoutMoving) {
    query->FetchMore(2);
    EXPECT_EQ(query->RecordValue(2, item->Index()), Variant("B1"));
    EXPECT_EQ(query->RecordIndex(), 0);
    query->MoveTo(2);
    EXPECT_EQ(item->AsString(), "B1");
    EXPECT_EQ(query->RecNo(), 3);
}

// Before writing, Post asks the links to UpdateData, so an editor's pending value lands first; the
// order traced is editing, update, the field change, editing back to browse, then changed.
TEST_P(EditTest, LinksHearStateChangesAndWriteEditorsBeforePost) {
    TDataSource source(owner.get());
    source.SetDataSet(query);
    RecordingLink link;
    link.SetDataSource(&source);
    link.onUpdateData = [&] { price->SetAsFloat(4.5); }; // an editor still holding typed text
    link.events.clear();
    source.Edit();
    query->Post();
    EXPECT_EQ(price->AsFloat(), 4.5);
    EXPECT_EQ(link.events,
              (std::vector<std::string>{"editing", "update", "record:DJIA00", "editing", "changed"}));
    link.onUpdateData = nullptr;
    link.events.clear();
    query->Next();
    query->Close();
    EXPECT_EQ(link.events, (std::vector<std::string>{"scrolled1", "active"}));
    EXPECT_FALSE(link.Active());
}

// With AutoEdit off, the source's Edit does nothing; turning it back on lets the same call start
// editing.
TEST_P(EditTest, AutoEditOffLeavesTheDatasetBrowsing) {
    TDataSource source(owner.get());
    source.SetDataSet(query);
    source.SetAutoEdit(false);
    source.Edit();
    EXPECT_EQ(query->State(), dsBrowse);
    source.SetAutoEdit(true);
    source.Edit();
    EXPECT_EQ(source.State(), dsEdit);
}

// Without the cache, Post runs the modify statement at once, and nothing is left pending.
TEST_P(EditTest, WithoutCacheAPostWritesAtOnceThroughTheUpdateObject) {
    query->Close();
    query->SetCachedUpdates(false);
    TUpdateSQL update(owner.get());
    update.ModifySQL().Add("UPDATE LINE SET DJIA00 = :DJIA00 WHERE SPDM00 = :OLD_SPDM00");
    query->SetUpdateObject(&update);
    query->Open();
    query->Edit();
    price->SetAsFloat(6.5);
    query->Post();
    EXPECT_FALSE(query->UpdatesPending());
    EXPECT_EQ(Db().Scalar("SELECT DJIA00 FROM LINE WHERE SPDM00 = 'A1'"), Localized("6.5"));
}

// An empty insert statement makes Post fail with "Update failed" and keeps insert state, so the
// same record can be posted again once the statement exists.
TEST_P(EditTest, WithoutCacheAnInsertRunsTheInsertStatementOrFailsAndStaysInInsertState) {
    query->Close();
    query->SetCachedUpdates(false);
    TUpdateSQL update(owner.get());
    query->SetUpdateObject(&update);
    query->Open();
    query->Insert();
    price->SetAsFloat(3.5);
    EXPECT_EQ(DatabaseErrorOf([&] { query->Post(); }), "Update failed");
    EXPECT_EQ(query->State(), dsInsert);
    update.InsertSQL().Add("INSERT INTO LINE (GSDW00, SPDM00, DJIA00) VALUES ('05', 'N1', :DJIA00)");
    query->Post();
    EXPECT_EQ(query->State(), dsBrowse);
    EXPECT_EQ(Db().Scalar("SELECT DJIA00 FROM LINE WHERE SPDM00 = 'N1'"), Localized("3.5"));
}

MOCUNA_DATABASE_TEST_SUITE(EditTest);

} // namespace
