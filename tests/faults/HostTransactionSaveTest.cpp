// A save inside a transaction the host holds, failing on its second line (the deletion of A002 is
// written first, then the change of A001 fails): the save undoes exactly what it wrote and the
// host's transaction goes on, so the host commits its own work from before and after the save and
// none of the save's lines. The failures: a line another user changed meanwhile, and a line the
// database refuses (which on PostgreSQL would otherwise leave the host's transaction unusable).
#include "tests/faults/FaultFixture.h"

#include "platform/forms/TSpeedButton.h"

class HostTransactionSaveTest : public FaultTest {
protected:
    enum class SecondLineFailure { ChangedByAnotherUser, RefusedByTheDatabase };

    // Makes the change of A001 fail, on the database itself.
    void refusePrice13() {
        if (GetParam() == TestDriver::SQLite)
            Db().Exec("CREATE TRIGGER refuse_price BEFORE UPDATE ON XSTGJFP2 WHEN NEW.DJIA00 = 13 "
                      "BEGIN SELECT RAISE(ABORT, 'price refused'); END");
        else
            Db().Exec("ALTER TABLE XSTGJFP2 ADD CONSTRAINT refuse_price CHECK (DJIA00 <> 13)");
    }
    void anotherUserChangesA001() {
        Db().OpenSecondConnection()->ExecSQL(
            "UPDATE XSTGJFP2 SET DJIA00 = 14 WHERE GSDW00='01' AND DHAO00=1001 AND SPDM00='A001'");
    }

    // The host begins a transaction and works in it before and after a save that fails on its
    // second line; box is the start of the save's one error box.
    void expectSaveUndoneInHostTransaction(SecondLineFailure failure, const std::string& box) {
        editDocument1001();
        if (failure == SecondLineFailure::ChangedByAnotherUser)
            anotherUserChangesA001();
        else
            refusePrice13();
        const std::string tableBeforeSave = linesTable();
        TDatabase& host = Db().Database();
        host.StartTransaction();
        host.ExecSQL("UPDATE XTTGSSZ0 SET GSJC00 = '保存前' WHERE GSDM00 = '01'");

        click(m_window->sb_save);

        EXPECT_EQ(boxesSinceEdit().rfind(box, 0), 0u) << boxesSinceEdit();
        EXPECT_EQ(boxTexts().size(), m_boxesBefore + 1);
        ASSERT_TRUE(host.InTransaction());
        EXPECT_NO_THROW(host.ExecSQL("UPDATE XTTGSSZ0 SET GSMC00 = '保存后' WHERE GSDM00 = '01'"));
        EXPECT_NO_THROW(host.Commit());
        EXPECT_EQ(linesTable(), tableBeforeSave) << "neither line's change was committed";
        EXPECT_EQ(lookup("SELECT GSJC00 || GSMC00 FROM XTTGSSZ0 WHERE GSDM00 = '01'").AsString(),
                  "保存前保存后");
        EXPECT_EQ(lineCache(), m_cacheBefore);
        EXPECT_TRUE(inEditMode());
    }
};

TEST_P(HostTransactionSaveTest, LineAnotherUserChangedUndoesTheSaveAndKeepsTheHostsWork) {
    expectSaveUndoneInHostTransaction(SecondLineFailure::ChangedByAnotherUser,
                                      "Couldn't perform the edit because another user changed the record.");
}

TEST_P(HostTransactionSaveTest, LineTheDatabaseRefusesUndoesTheSaveAndKeepsTheHostsWork) {
    expectSaveUndoneInHostTransaction(SecondLineFailure::RefusedByTheDatabase,
                                      GetParam() == TestDriver::SQLite ? "price refused"
                                                                       : "new row for relation");
}

MOCUNA_DATABASE_TEST_SUITE(HostTransactionSaveTest);
