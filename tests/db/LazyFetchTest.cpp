// Lazy reading: a query reads rows from its cursor only as far as asked (grids fetch more as they
// scroll), and while a list is half read the connection stays free for other statements, saves
// and transactions.
#include "platform/db/TFloatField.h"
#include "platform/db/TUpdateSQL.h"
#include "platform/db/TransactionScope.h"
#include "tests/db/SampleTables.h"

#include <memory>

namespace {

// Each test fills BIG with kRows rows through a recursive insert and opens one ordered query over
// it. The tests then follow what FetchedCount, AllFetched, FetchMore and MoveTo report as reading
// goes on. Other tests run statements, a cached save, a rollback or a table drop while the list is
// only half read, then check the list's rows afterwards.
constexpr int kRows = 1000;

class LazyFetchTest : public SampleDatabaseTest {
protected:
    void SetUpSample() override {
        // The recursive C counts X from 1 to kRows, so the row for X holds N = X and NAME 'row X'.
        Db().Exec("CREATE TABLE BIG (N INTEGER, NAME VARCHAR(20));"
                  "WITH RECURSIVE C(X) AS (SELECT 1 UNION ALL SELECT X + 1 FROM C WHERE X < " +
                  std::to_string(kRows) + ") INSERT INTO BIG SELECT X, 'row ' || X FROM C;");
        list = NewQuery(owner.get(), {"SELECT N, NAME FROM BIG ORDER BY N"});
    }
    TQuery* list = nullptr;
};

TEST_P(LazyFetchTest, RowsArriveOnlyAsFarAsAsked) {
    list->Open();
    // Opening reads only the first row, so one row is fetched before any FetchMore.
    EXPECT_EQ(list->FetchedCount(), 1);
    EXPECT_FALSE(list->AllFetched());
    EXPECT_EQ(list->FetchMore(49), 49);
    EXPECT_EQ(list->FetchedCount(), 50);
    // RecordValue takes a zero-based index, so index 49 is the fiftieth row, N = 50. Reading ahead
    // leaves the current record at 0.
    EXPECT_EQ(list->RecordValue(49, 0).AsInteger(), 50);
    EXPECT_EQ(list->RecordIndex(), 0);
    // Moving to index 199 fetches every row up to it: 200 are fetched and the current NAME is 'row
    // 200'.
    list->MoveTo(199);
    EXPECT_EQ(list->FetchedCount(), 200);
    EXPECT_EQ(list->FieldByName("NAME")->AsString(), "row 200");
    list->FetchAll();
    EXPECT_TRUE(list->AllFetched());
    EXPECT_EQ(list->FetchedCount(), kRows);
    // Once every row is read, FetchMore returns 0.
    EXPECT_EQ(list->FetchMore(10), 0);
}

TEST_P(LazyFetchTest, HalfReadListLeavesTheConnectionFreeForOtherWork) {
    list->Open();
    list->FetchMore(9);

    // Another statement, another query read to the end, and a save in its own transaction.
    TParams params;
    params.CreateParam(ftString, "NAME").SetAsString("changed");
    EXPECT_EQ(Db().Database().ExecSQL("UPDATE HEAD SET BEIZHU = :NAME WHERE DHAO00 = 1", params), 1);
    TQuery* lines = NewQuery(owner.get(), {"SELECT SPDM00, DJIA00 FROM LINE ORDER BY SPDM00"});
    TUpdateSQL update(owner.get());
    update.ModifySQL().Add("UPDATE LINE SET DJIA00 = :DJIA00 WHERE SPDM00 = :OLD_SPDM00");
    lines->SetCachedUpdates(true);
    lines->SetUpdateObject(&update);
    lines->Open();
    EXPECT_EQ(lines->RecordCount(), 4);
    lines->First();
    lines->Edit();
    lines->FieldByName("DJIA00")->SetAsFloat(8);
    lines->Post();
    lines->ApplyUpdates();
    lines->CommitUpdates();
    EXPECT_EQ(Db().Scalar("SELECT DJIA00 FROM LINE WHERE SPDM00 = 'A1'"), "8");

    // The opening row plus nine more make ten fetched, so the loop goes on at index 10 and expects
    // N = 11. It stops when FetchMore returns 0, and expected reaches kRows + 1 only if each
    // remaining row came once, in order.
    int64_t expected = 11;
    for (int i = 10; list->FetchMore(1) == 1; ++i)
        EXPECT_EQ(list->RecordValue(i, 0).AsInteger(), expected++);
    EXPECT_EQ(list->RecordValue(9, 1).AsString(), "row 10");
    EXPECT_EQ(expected, kRows + 1);
}

TEST_P(LazyFetchTest, ListOpenedInsideATransactionOutlivesItsRollback) {
    Db().Database().StartTransaction();
    Db().Exec("INSERT INTO BIG VALUES (0, 'inside')");
    list->Open();
    list->FetchMore(5);
    Db().Database().Rollback();
    list->FetchAll();
    // The row inserted before the rollback is still listed, first by N = 0, so the list holds
    // kRows + 1 rows.
    EXPECT_EQ(list->FetchedCount(), kRows + 1);
    EXPECT_EQ(list->RecordValue(0, 1).AsString(), "inside");
    list->Close();
    // Reopened after the rollback, the list no longer has the inserted row and starts at N = 1.
    list->Open();
    EXPECT_EQ(list->FieldByName("N")->AsInteger(), 1);
}

TEST_P(LazyFetchTest, ClosingAHalfReadListFreesItsCursor) {
    for (int i = 0; i < 3; ++i) {
        list->Open();
        list->FetchMore(20);
        list->Close();
    }
    // The drop of BIG runs after three lists were each closed with 20 more rows read than the
    // first.
    TransactionScope drop(Db().Database().Connection());
    Db().Exec("DROP TABLE BIG");
    drop.commit();
    EXPECT_EQ(Db().Scalar("SELECT COUNT(*) FROM HEAD"), "4");
}

MOCUNA_DATABASE_TEST_SUITE(LazyFetchTest);

} // namespace
