// Cached updates applied through an update object: modify and delete statements with OLD_ values,
// exactly one row per statement, rows checked by the lock statement as they were read, one transaction per
// apply (a failed save leaves the database as it was and a later save can succeed), the single error report
// and silent abort, commit and cancel of the cache, and insertions that the update object's filter keeps from
// the database.
#include "platform/db/DbText.h"
#include "platform/db/TFloatField.h"
#include "platform/db/TStringField.h"
#include "platform/db/TUpdateSQL.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Text.h"
#include "tests/db/SampleTables.h"

#include <memory>

namespace {

// Company 01's rows A1, A2 and B1 are cached through an update object; C1 belongs to another
// company and only appears in lines(), which reads the whole table.
class CachedUpdatesTest : public SampleDatabaseTest {
protected:
    // The persistent fields and the update object are attached before Open, and cached updates are
    // switched on, so edits go to the cache until ApplyUpdates.
    void SetUpSample() override {
        query = NewQuery(owner.get(), {"SELECT GSDW00, DHAO00, SPDM00, DJIA00 FROM LINE",
                                       "WHERE GSDW00 = '01' ORDER BY DHAO00, SPDM00"});
        query->SetName("qry_lines");
        for (const char* name : {"GSDW00", "SPDM00"}) {
            auto* field = new TStringField(owner.get());
            field->SetFieldName(name);
            field->SetDataSet(query);
        }
        for (const char* name : {"DHAO00", "DJIA00"}) {
            auto* field = new TFloatField(owner.get());
            field->SetFieldName(name);
            field->SetDataSet(query);
        }
        update = new TUpdateSQL(owner.get());
        // The where clause uses OLD_ values, so a row is found by its key as it was read even when
        // the edit changed SPDM00 itself.
        update->ModifySQL() = TStrings{"update LINE set",
                                       "  SPDM00 = :SPDM00, DJIA00 = :DJIA00",
                                       "where",
                                       "  GSDW00 = :OLD_GSDW00 and",
                                       "  DHAO00 = :OLD_DHAO00 and",
                                       "  SPDM00 = :OLD_SPDM00"};
        update->DeleteSQL() = TStrings{"delete from LINE", "where", "  GSDW00 = :OLD_GSDW00 and",
                                       "  DHAO00 = :OLD_DHAO00 and", "  SPDM00 = :OLD_SPDM00"};
        update->InsertSQL() = TStrings{"insert into LINE", "  (GSDW00, DHAO00, SPDM00, DJIA00)", "values",
                                       "  (:GSDW00, :DHAO00, :SPDM00, :DJIA00)"};
        query->SetCachedUpdates(true);
        query->SetUpdateObject(update);
        query->Open();
    }
    // Releasing owner frees the query, its fields and the update object before the base teardown
    // runs.
    void TearDown() override {
        owner.reset();
        DatabaseTest::TearDown();
    }
    // Moves to the row, edits it and posts, so the new price sits in the cache as a modification.
    void setPrice(int index, double value) {
        query->MoveTo(index);
        query->Edit();
        query->FieldByName("DJIA00")->SetAsFloat(value);
        query->Post();
    }
    // Reads every row of LINE, of any company, ordered by item, as "code=price " with nothing
    // after "=" for a null price; the query is deleted at once rather than left with owner.
    std::string lines() {
        std::string text;
        TQuery* check = NewQuery(owner.get(), {"SELECT SPDM00, DJIA00 FROM LINE ORDER BY SPDM00"});
        for (check->Open(); !check->Eof(); check->Next())
            text += check->FieldByName("SPDM00")->AsString() + "=" +
                    (check->FieldByName("DJIA00")->IsNull()
                         ? std::string()
                         : ExactFloatText(check->FieldByName("DJIA00")->AsFloat())) +
                    " ";
        delete check;
        return text;
    }
    TQuery* query = nullptr;
    TUpdateSQL* update = nullptr;
};

// The table as the fixture leaves it: company 01's three rows plus C1.
const char* const kSampleLines = "A1=1.5 A2=2.25 B1=3 C1=9 ";

// MoveTo(2) is B1. After ApplyUpdates the database holds the changes, but the cache counts them as
// pending until CommitUpdates; a cancel after the commit restores nothing, leaving 2 records with
// A1 at 1.25.
TEST_P(CachedUpdatesTest, AppliesModificationsAndDeletionsThenCommits) {
    setPrice(0, 1.25);
    query->MoveTo(2);
    query->Delete();
    query->ApplyUpdates();
    EXPECT_EQ(lines(), "A1=1.25 A2=2.25 C1=9 ");
    EXPECT_TRUE(query->UpdatesPending()); // until committed
    query->CommitUpdates();
    EXPECT_FALSE(query->UpdatesPending());
    query->CancelUpdates(); // nothing left to drop
    EXPECT_EQ(query->RecordCount(), 2);
    EXPECT_EQ(query->RecordValue(0, query->FieldByName("DJIA00")->Index()), Variant(1.25));
}

// SET writes A9 while the where clause matches OLD_SPDM00 = A1, so the row that held A1 now holds
// A9.
TEST_P(CachedUpdatesTest, OldValuesFindTheRowWhoseKeyChanged) {
    query->Edit();
    query->FieldByName("spdm00")->SetAsString("A9");
    query->Post();
    query->ApplyUpdates();
    query->CommitUpdates();
    EXPECT_EQ(lines(), "A2=2.25 A9=1.5 B1=3 C1=9 ");
}

// ApplyUpdates posts the open edit itself and leaves the query browsing.
TEST_P(CachedUpdatesTest, PendingEditIsPostedBeforeTheApply) {
    query->Edit();
    query->FieldByName("DJIA00")->SetAsFloat(7);
    query->ApplyUpdates();
    EXPECT_EQ(query->State(), dsBrowse);
    EXPECT_EQ(lines(), "A1=7 A2=2.25 B1=3 C1=9 ");
}

// Deleting A2 shifts B1 to index 1; the apply deletes A2, then the modify of B1 finds no row, so
// the rollback brings A2 back.
TEST_P(CachedUpdatesTest, FailedApplyShowsOneErrorLeavesDatabaseAndCacheAndCanBeRepeated) {
    query->MoveTo(1);
    query->Delete();  // written first, then undone by the rollback
    setPrice(1, 4.5); // B1: removed meanwhile, so its statement finds no row
    Db().Exec("DELETE FROM LINE WHERE SPDM00 = 'B1'");
    {
        ErrorReportRecorder reports;
        EXPECT_THROW(query->ApplyUpdates(), EAbort);
        EXPECT_EQ(reports.Messages(), (std::vector<std::string>{"Update failed"}));
    }
    // The apply's own transaction is closed even though it failed.
    EXPECT_FALSE(Db().Database().InTransaction());
    EXPECT_EQ(lines(), "A1=1.5 A2=2.25 C1=9 ");
    EXPECT_TRUE(query->UpdatesPending());
    EXPECT_EQ(query->RecordCount(), 2);

    // With B1 back in the table, the second apply reruns the whole cache, deleting A2 and setting
    // B1 to 4.5.
    Db().Exec("INSERT INTO LINE VALUES ('01', 2, 'B1', 3, 1)");
    query->ApplyUpdates();
    query->CommitUpdates();
    EXPECT_EQ(lines(), "A1=1.5 B1=4.5 C1=9 ");
}

// The report carries the database's own error text, which names the missing table; CancelUpdates
// restores the read price.
TEST_P(CachedUpdatesTest, EngineErrorInTheApplyIsShownWithTheDatabasesText) {
    update->ModifySQL() = TStrings{"update NO_SUCH_TABLE set DJIA00 = :DJIA00"};
    setPrice(0, 2);
    ErrorReportRecorder reports;
    EXPECT_THROW(query->ApplyUpdates(), EAbort);
    ASSERT_EQ(reports.Messages().size(), 1u);
    EXPECT_NE(UpperCase(reports.Messages()[0]).find("NO_SUCH_TABLE"), std::string::npos);
    query->CancelUpdates();
    EXPECT_EQ(query->FieldByName("DJIA00")->AsFloat(), 1.5);
}

// This where clause matches all three company-01 rows; a count other than one fails like a missing
// row, and the rollback leaves the table as the fixture left it.
TEST_P(CachedUpdatesTest, StatementAffectingSeveralRowsFails) {
    update->ModifySQL() = TStrings{"update LINE set DJIA00 = :DJIA00 where GSDW00 = :OLD_GSDW00"};
    setPrice(0, 2);
    ErrorReportRecorder reports;
    EXPECT_THROW(query->ApplyUpdates(), EAbort);
    EXPECT_EQ(reports.Messages(), (std::vector<std::string>{"Update failed"}));
    EXPECT_EQ(lines(), kSampleLines);
}

// The lock statement lets a change through only while its row is as read: a null reads as equal
// to a null, and a row changed or removed by another connection refuses the whole apply.
TEST_P(CachedUpdatesTest, LockStatementWritesOnlyRowsStillAsRead) {
    // A2 starts as null. The first case passes its null because the lock counts null as equal to
    // null, while setting A2 to 0 or deleting it refuses the whole apply, and A1's change is
    // refused together with it.
    const TStrings lock{"select DJIA00 from LINE", "where GSDW00 = :OLD_GSDW00 and DHAO00 = :OLD_DHAO00 and",
                        "  SPDM00 = :OLD_SPDM00"};
    struct Case {
        const char* otherUser;
        const char* linesAfter;
    };
    const Case cases[] = {
        {nullptr, "A1=5 A2=6 B1=3 C1=9 "},
        {"UPDATE LINE SET DJIA00 = 1.75 WHERE SPDM00 = 'A1'", "A1=1.75 A2= B1=3 C1=9 "},
        {"UPDATE LINE SET DJIA00 = 0 WHERE SPDM00 = 'A2'", "A1=1.5 A2=0 B1=3 C1=9 "},
        {"DELETE FROM LINE WHERE SPDM00 = 'A2'", "A1=1.5 B1=3 C1=9 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.otherUser ? c.otherUser : "nobody else");
        // Each case rebuilds the table and reopens the query, so the cache rereads the same four
        // rows, including the null price of A2.
        Db().Exec("DELETE FROM LINE");
        Db().Exec("INSERT INTO LINE VALUES ('01', 1, 'A1', 1.5, 1), ('01', 1, 'A2', NULL, 1), "
                  "('01', 2, 'B1', 3, 1), ('01', 3, 'C1', 9, 1)");
        query->Close();
        update->LockSQL() = lock;
        query->Open();
        setPrice(0, 5);
        setPrice(1, 6);
        if (c.otherUser)
            Db().Exec(c.otherUser);
        ErrorReportRecorder reports;
        if (c.otherUser) {
            EXPECT_THROW(query->ApplyUpdates(), EAbort);
            EXPECT_EQ(reports.Messages(),
                      (std::vector<std::string>{
                          "Couldn't perform the edit because another user changed the record."}));
            EXPECT_TRUE(query->UpdatesPending());
        } else {
            query->ApplyUpdates();
            EXPECT_TRUE(reports.Messages().empty());
        }
        EXPECT_EQ(lines(), c.linesAfter);
        // Clears the cache, whether or not the apply failed, before the next case.
        query->CancelUpdates();
    }
}

// A save of many changed and deleted lines goes to the database in a few steps rather than line by
// line; one line near its end that another user changed or removed meanwhile still stops all of it.
TEST_P(CachedUpdatesTest, ManyLinesOfWhichOneFailsWriteNothing) {
    // 40 lines M01 to M40 are added to document 4, making 43 rows with A1, A2 and B1 at indexes 0
    // to 2; M37 is at index 39, so it is edited rather than deleted.
    const TStrings lock{"select DJIA00 from LINE", "where GSDW00 = :OLD_GSDW00 and DHAO00 = :OLD_DHAO00 and",
                        "  SPDM00 = :OLD_SPDM00"};
    struct Case {
        const char* name;
        bool checked; // with the lock statement
        const char* otherUser;
        const char* message;
    };
    const Case cases[] = {
        {"changed, checked", true, "UPDATE LINE SET DJIA00 = 7 WHERE SPDM00 = 'M37'",
         "Couldn't perform the edit because another user changed the record."},
        {"removed, checked", true, "DELETE FROM LINE WHERE SPDM00 = 'M37'",
         "Couldn't perform the edit because another user changed the record."},
        {"removed, unchecked", false, "DELETE FROM LINE WHERE SPDM00 = 'M37'", "Update failed"},
    };
    // The zero padding makes ordering by code match numeric order, for example M09 before M10.
    for (int line = 1; line <= 40; ++line)
        Db().Exec("INSERT INTO LINE VALUES ('01', 4, 'M" + std::string(line < 10 ? "0" : "") +
                  std::to_string(line) + "', 1, 1)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        query->Close();
        update->LockSQL() = c.checked ? lock : TStrings();
        query->Open();
        const int count = query->RecordCount();
        ASSERT_EQ(count, 43);
        // Every line gets a new price; every tenth of the new ones is deleted instead.
        for (int index = count - 1; index >= 0; --index) {
            query->MoveTo(index);
            if (index % 10 == 5)
                query->Delete();
            else
                setPrice(index, 5);
        }
        // Changes or removes M37 after the cache already holds its edit.
        Db().Exec(c.otherUser);
        // A failed apply must leave the table exactly as the other connection left it.
        const std::string asTheOtherUserLeftIt = lines();
        ErrorReportRecorder reports;
        EXPECT_THROW(query->ApplyUpdates(), EAbort);
        EXPECT_EQ(reports.Messages(), (std::vector<std::string>{c.message}));
        EXPECT_EQ(lines(), asTheOtherUserLeftIt);
        EXPECT_TRUE(query->UpdatesPending());
        EXPECT_FALSE(Db().Database().InTransaction());
        query->CancelUpdates();
        // Puts M37 back at price 1, so the next case starts from the same rows.
        Db().Exec("DELETE FROM LINE WHERE SPDM00 = 'M37'");
        Db().Exec("INSERT INTO LINE VALUES ('01', 4, 'M37', 1, 1)");
    }
}

// Each column of the lock statement must match a field of the query; the extra column fails the
// apply with a message naming it, and nothing is written.
TEST_P(CachedUpdatesTest, LockStatementColumnWithoutAFieldIsRefused) {
    update->LockSQL() = TStrings{"select DJIA00, 1 AS NO_FIELD from LINE where SPDM00 = :OLD_SPDM00"};
    setPrice(0, 2);
    ErrorReportRecorder reports;
    EXPECT_THROW(query->ApplyUpdates(), EAbort);
    ASSERT_EQ(reports.Messages().size(), 1u);
    EXPECT_NE(UpperCase(reports.Messages()[0]).find("'NO_FIELD' NOT FOUND"), std::string::npos)
        << reports.Messages()[0];
    EXPECT_EQ(lines(), kSampleLines);
}

// An apply inside a transaction the connection already holds neither commits nor ends it, so the
// caller's rollback also undoes the write.
TEST_P(CachedUpdatesTest, ApplyJoinsTheConnectionsOwnTransaction) {
    Db().Database().StartTransaction();
    setPrice(0, 2);
    query->ApplyUpdates();
    EXPECT_TRUE(Db().Database().InTransaction());
    Db().Database().Rollback();
    EXPECT_EQ(lines(), kSampleLines);
}

// The text contains a quote, a semicolon and a comment marker; because it is bound as a parameter,
// the table keeps its 4 rows and the code is stored unchanged.
TEST_P(CachedUpdatesTest, HostileTextsAreWrittenAsData) {
    const std::string hostile = "';DROP--"; // the item code holds 8 characters
    query->Edit();
    query->FieldByName("SPDM00")->SetAsString(hostile);
    query->Post();
    query->ApplyUpdates();
    EXPECT_EQ(Db().Scalar("SELECT COUNT(*) FROM LINE"), "4");
    EXPECT_EQ(Db().Scalar("SELECT SPDM00 FROM LINE WHERE DJIA00 = 1.5"), hostile);
}

// The filter is asked once, for the one inserted record, and refuses it because its item is null;
// that record sits at index 0, so index 2 is A2. Committing drops the record, leaving 3.
TEST_P(CachedUpdatesTest, InsertionRefusedByTheFilterIsSkippedAndVanishesOnCommit) {
    int asked = 0;
    update->InsertFilter = [&asked](TDataSet* dataSet) {
        ++asked;
        return !dataSet->FieldByName("SPDM00")->IsNull();
    };
    query->Insert();
    query->FieldByName("DJIA00")->SetAsFloat(5);
    query->Post();
    setPrice(2, 2.5); // the new record sits before A1
    query->ApplyUpdates();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(lines(), "A1=1.5 A2=2.5 B1=3 C1=9 ");
    query->CommitUpdates();
    EXPECT_EQ(query->RecordCount(), 3);
    EXPECT_FALSE(query->UpdatesPending());
}

// The accepted record is written with the insert statement and stays in the set after the commit,
// making 4 records.
TEST_P(CachedUpdatesTest, InsertionAcceptedByTheFilterIsWritten) {
    update->InsertFilter = [](TDataSet* dataSet) { return !dataSet->FieldByName("SPDM00")->IsNull(); };
    query->Append();
    query->FieldByName("GSDW00")->SetAsString("01");
    query->FieldByName("DHAO00")->SetAsFloat(3);
    query->FieldByName("SPDM00")->SetAsString("D1");
    query->FieldByName("DJIA00")->SetAsFloat(1);
    query->Post();
    query->ApplyUpdates();
    query->CommitUpdates();
    EXPECT_EQ(lines(), "A1=1.5 A2=2.25 B1=3 C1=9 D1=1 ");
    EXPECT_EQ(query->RecordCount(), 4);
}

// With no insert statement, the record is skipped the same way as one refused by the filter.
TEST_P(CachedUpdatesTest, InsertionWithoutInsertStatementIsNeverWritten) {
    update->InsertSQL().Clear();
    query->Insert();
    query->FieldByName("SPDM00")->SetAsString("E1");
    query->Post();
    query->ApplyUpdates();
    query->CommitUpdates();
    EXPECT_EQ(lines(), kSampleLines);
    EXPECT_EQ(query->RecordCount(), 3);
}

// The cached price is lost on Close, and reopening reads the stored 1.5.
TEST_P(CachedUpdatesTest, ClosingDropsTheCache) {
    setPrice(0, 9.5);
    query->Close();
    query->Open();
    EXPECT_FALSE(query->UpdatesPending());
    EXPECT_EQ(query->FieldByName("DJIA00")->AsFloat(), 1.5);
}

MOCUNA_DATABASE_TEST_SUITE(CachedUpdatesTest);

} // namespace
