// A detail query following its master through a data source: parameters without a value of their
// own take the master's current fields at every opening, the detail reopens on every move and
// opening of the master, keeps its rows while the master is closed, settles a pending edit before
// the master moves, and drops its cache when it reopens.
#include "platform/db/TDataLink.h"
#include "platform/db/TDataSource.h"
#include "platform/db/TField.h"
#include "platform/db/TUpdateSQL.h"
#include "tests/db/SampleTables.h"

#include <memory>

namespace {

// A master query over HEAD drives a detail query over LINE through a data source, and the tests
// open, move, close and free the master. They check which detail rows items() reads, what the
// detail's parameters hold, and how a pending detail edit and the update cache are settled.
// CountingLink counts the activation and data-change notices a data source passes to its links, so
// a test can see how many reloads the detail's controls get.
class CountingLink : public TDataLink {
public:
    int active = 0;
    int changed = 0;
    void ActiveChanged() override { ++active; }
    void DataSetChanged() override { ++changed; }
};

class MasterDetailTest : public SampleDatabaseTest {
protected:
    void SetUpSample() override {
        master =
            NewQuery(owner.get(), {"SELECT GSDW00, DHAO00 FROM HEAD WHERE GSDW00 = :GSDM ORDER BY DHAO00"});
        // :GSDM is set once here, so the master lists company 01's documents by number.
        master->ParamByName("GSDM").SetAsString("01");
        masterSource = new TDataSource(owner.get());
        masterSource->SetDataSet(master);
        detail = NewQuery(owner.get(), {"SELECT SPDM00, DJIA00 FROM LINE",
                                        "WHERE GSDW00 = :GSDW00 AND DHAO00 = :DHAO00", "ORDER BY SPDM00"});
        detail->SetDataSource(masterSource);
        detail->SetCachedUpdates(true);
    }
    std::string items() {
        std::string text;
        // Reads the fetched rows and pulls one more when the index reaches the end of them. With
        // lines A1 and A2, i = 0 and 1 read them, and at i = 2 the loop ends by AllFetched or by
        // FetchMore returning 0, giving "A1 A2 ".
        for (int i = 0; i < detail->FetchedCount() || !detail->AllFetched(); ++i) {
            if (i >= detail->FetchedCount() && detail->FetchMore(1) == 0)
                break;
            text += detail->RecordValue(i, 0).AsString() + " ";
        }
        return text;
    }
    TQuery* master = nullptr;
    TDataSource* masterSource = nullptr;
    TQuery* detail = nullptr;
};

TEST_P(MasterDetailTest, DetailFollowsTheMastersCurrentRecord) {
    master->Open();
    detail->Open();
    EXPECT_EQ(items(), "A1 A2 ");
    master->Next();
    // Each move reopens the detail for the new master row: the second document has only B1, the
    // third has no lines.
    EXPECT_EQ(items(), "B1 ");
    master->Next();
    EXPECT_EQ(items(), "");
    master->First();
    EXPECT_EQ(items(), "A1 A2 ");
}

TEST_P(MasterDetailTest, ParametersTakeTheMastersTypeAndReturnToNoValueOfTheirOwn) {
    master->Open();
    detail->Open();
    const TParam& number = detail->ParamByName("DHAO00");
    EXPECT_FALSE(number.Bound());
    // The float type and value 1.0 come from the master's DHAO00, yet Bound stays false because
    // the value is not the parameter's own.
    EXPECT_EQ(number.DataType(), ftFloat);
    EXPECT_EQ(number.Value(), Variant(1.0));
    EXPECT_EQ(detail->ParamByName("GSDW00").Size(), 4);
}

TEST_P(MasterDetailTest, EmptyMasterGivesNullParametersAndNoLines) {
    master->ParamByName("GSDM").SetAsString("99");
    master->Open();
    detail->Open();
    EXPECT_TRUE(detail->IsEmpty());
    // With no master row the parameters are null, so the WHERE matches no line.
    EXPECT_TRUE(detail->ParamByName("DHAO00").IsNull());
}

TEST_P(MasterDetailTest, ClosedMasterLeavesTheDetailItsRowsUntilItOpensAgain) {
    master->Open();
    master->Next();
    detail->Open();
    EXPECT_EQ(items(), "B1 ");
    master->Close();
    EXPECT_TRUE(detail->Active());
    // The closed master leaves the detail its last rows, B1, until the master opens again at its
    // first document.
    EXPECT_EQ(items(), "B1 ");
    master->Open();
    EXPECT_EQ(items(), "A1 A2 ");
}

TEST_P(MasterDetailTest, MovingTheMasterDropsTheDetailsCache) {
    master->Open();
    detail->Open();
    detail->Edit();
    detail->FieldByName("DJIA00")->SetAsFloat(42);
    master->Next();
    // Next and Prior return to the same document, yet the edit is settled and the cache dropped,
    // so DJIA00 reads back 1.5 from the table.
    master->Prior();
    EXPECT_EQ(detail->State(), dsBrowse);
    EXPECT_FALSE(detail->UpdatesPending());
    EXPECT_EQ(detail->FieldByName("DJIA00")->AsFloat(), 1.5);
}

TEST_P(MasterDetailTest, PendingDetailEditIsPostedWhenModifiedAndCancelledOtherwise) {
    // Without a cache the detail's post writes at once, which shows whether it was posted.
    detail->SetCachedUpdates(false);
    TUpdateSQL update(owner.get());
    update.ModifySQL().Add("UPDATE LINE SET DJIA00 = :DJIA00 WHERE SPDM00 = :OLD_SPDM00");
    detail->SetUpdateObject(&update);
    master->Open();
    detail->Open();
    detail->Edit();
    detail->FieldByName("DJIA00")->SetAsFloat(42);
    // The modified edit is posted before the master moves, and without a cache that writes 42 to
    // A1 at once.
    master->Next();
    EXPECT_EQ(Db().Scalar("SELECT DJIA00 FROM LINE WHERE SPDM00 = 'A1'"), "42");
    // This edit changes nothing, so the move cancels it and B1 keeps 3.
    detail->Edit();
    master->Prior();
    EXPECT_EQ(detail->State(), dsBrowse);
    EXPECT_EQ(Db().Scalar("SELECT DJIA00 FROM LINE WHERE SPDM00 = 'B1'"), "3");
}

TEST_P(MasterDetailTest, DetailControlsSeeOneReloadPerMove) {
    TDataSource detailSource(owner.get());
    detailSource.SetDataSet(detail);
    CountingLink link;
    link.SetDataSource(&detailSource);
    master->Open();
    detail->Open();
    // Reset after the opens so only the move counts: the detail's reopen gives one activation
    // notice.
    link.active = 0;
    master->Next();
    EXPECT_EQ(link.active, 1);
    EXPECT_TRUE(link.Active());
}

TEST_P(MasterDetailTest, ClosedDetailStaysClosedWhenTheMasterMoves) {
    master->Open();
    master->Next();
    // A move of the master does not open a detail that was closed.
    EXPECT_FALSE(detail->Active());
}

TEST_P(MasterDetailTest, FreedMasterSourceLeavesTheDetailOnItsOwn) {
    master->Open();
    detail->Open();
    // Freeing the source clears the detail's DataSource, so the master's next move leaves A1 A2 in
    // place and the detail reopens on its own.
    delete masterSource;
    EXPECT_EQ(detail->DataSource(), nullptr);
    master->Next();
    EXPECT_EQ(items(), "A1 A2 ");
    detail->Close();
    detail->Open();
    EXPECT_TRUE(detail->Active());
}

MOCUNA_DATABASE_TEST_SUITE(MasterDetailTest);

} // namespace
