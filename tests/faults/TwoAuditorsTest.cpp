// Two auditors at once: while the first holds cached line edits of document 1001 (A001's price
// changed, A002 deleted), a second one, on a connection of its own, changes or deletes a line or
// audits the document. The first save then fails with one error box, the database keeps the second
// auditor's work, the first auditor's cache is intact, and a cancel followed by reading the document
// again shows the database as it now is. And the other way round, at the same time: a second
// auditor's process that audits while the first save holds its locks waits for it.
#include "tests/faults/FaultFixture.h"
#include "tests/faults/MocunaCall.h"
#include "tests/faults/WorkerProcess.h"

#include "platform/db/TField.h"
#include "platform/db/TQuery.h"
#include "platform/db/TransactionScope.h"
#include "platform/forms/TSpeedButton.h"
#include "platform/grid/TdxDBGrid.h"

#include <chrono>
#include <thread>

class TwoAuditorsTest : public FaultTest {
protected:
    // What the second auditor does, committed before the first one saves.
    struct SecondAuditor {
        const char* lineChange = nullptr; // a statement on the lines of 1001, or none
        bool audits = false;
    };

    void secondAuditorWorks(const SecondAuditor& work) {
        const std::unique_ptr<TDatabase> second = Db().OpenSecondConnection();
        TransactionScope secondsWork(second->Connection());
        if (work.lineChange)
            second->ExecSQL(work.lineChange);
        if (work.audits) {
            ASSERT_EQ(CallMocuna(*second, MocunaRequest::Audit, "1001"), "审核成功！");
        }
        secondsWork.commit();
    }

    void expectFirstSaveRefused(const SecondAuditor& work, const QStringList& linesNow) {
        editDocument1001();
        secondAuditorWorks(work);
        const std::string secondsWork = linesTable();
        const std::string auditor =
            lookup("SELECT YWRY00 FROM XSTGJFP1 WHERE GSDW00='01' AND DHAO00=1001").AsString();

        click(m_window->sb_save);

        EXPECT_EQ(boxesSinceEdit(), "Couldn't perform the edit because another user changed the record.");
        EXPECT_EQ(linesTable(), secondsWork) << "nothing of the first save reached the table";
        EXPECT_EQ(lookup("SELECT YWRY00 FROM XSTGJFP1 WHERE GSDW00='01' AND DHAO00=1001").AsString(),
                  auditor);
        EXPECT_EQ(lineCache(), m_cacheBefore);
        EXPECT_TRUE(inEditMode());
        EXPECT_EQ(documentButtons(), "01100");

        click(m_window->sb_cancel);
        EXPECT_EQ(columnTexts(m_window->dbg_xstgjfp2, 0), (QStringList{"A001", "A002"}))
            << "the lines as read";
        selectDocument(1002);
        selectDocument(1001);
        EXPECT_EQ(columnTexts(m_window->dbg_xstgjfp2, 0), linesNow) << "the database as it is now";
        EXPECT_EQ(boxTexts().size(), m_boxesBefore + 1);
    }
};

TEST_P(TwoAuditorsTest, SecondDeletesALineTheFirstChangedAndAudits) {
    expectFirstSaveRefused({"DELETE FROM XSTGJFP2 WHERE GSDW00='01' AND DHAO00=1001 AND SPDM00='A001'", true},
                           {"A002"});
    EXPECT_EQ(lookup("SELECT YWRY00 FROM XSTGJFP1 WHERE GSDW00='01' AND DHAO00=1001").AsString(), "B02");
}

TEST_P(TwoAuditorsTest, SecondChangesTheQuantityOfALineTheFirstChanged) {
    expectFirstSaveRefused(
        {"UPDATE XSTGJFP2 SET SL0000 = 7, JE0000 = 84 WHERE GSDW00='01' AND DHAO00=1001 AND SPDM00='A001'"},
        {"A001", "A002"});
    EXPECT_EQ(
        lookup("SELECT JE0000 FROM XSTGJFP2 WHERE GSDW00='01' AND DHAO00=1001 AND SPDM00='A001'").AsFloat(),
        84);
}

TEST_P(TwoAuditorsTest, SecondChangesThePriceOfALineTheFirstDeleted) {
    expectFirstSaveRefused(
        {"UPDATE XSTGJFP2 SET DJIA00 = 99 WHERE GSDW00='01' AND DHAO00=1001 AND SPDM00='A002'"},
        {"A001", "A002"});
}

TEST_P(TwoAuditorsTest, SecondRenamesTheItemOfALine) {
    expectFirstSaveRefused(
        {"UPDATE XSTGJFP2 SET SPMC00 = '改名' WHERE GSDW00='01' AND DHAO00=1001 AND SPDM00='A001'"},
        {"A001", "A002"});
}

TEST_P(TwoAuditorsTest, SecondAuditsTheDocumentWithoutTouchingItsLines) {
    expectFirstSaveRefused({nullptr, true}, {"A001", "A002"});
}

TEST_P(TwoAuditorsTest, SecondsChangeToAnotherDocumentLetsTheFirstSave) {
    editDocument1001();
    secondAuditorWorks({"UPDATE XSTGJFP2 SET DJIA00 = 99 WHERE GSDW00='01' AND DHAO00=1002"});
    expectLaterSaveCompletes();
    EXPECT_EQ(lookup("SELECT DJIA00 FROM XSTGJFP2 WHERE GSDW00='01' AND DHAO00=1002").AsFloat(), 99);
}

// The first save pauses inside its transaction, holding the rows it read, while a second auditor's
// process audits the same document: the audit waits for the save, which completes, and then audits.
TEST_P(TwoAuditorsTest, SecondAuditWaitsForTheLocksOfTheFirstSave) {
    if (GetParam() != TestDriver::PostgreSQL)
        GTEST_SKIP() << "a save is held mid-way through a server-side lock";
    editDocument1001();
    Db().Exec("CREATE FUNCTION pause_save() RETURNS trigger LANGUAGE plpgsql AS "
              "$$ BEGIN PERFORM pg_advisory_xact_lock(4242); RETURN NULL; END $$");
    Db().Exec(
        "CREATE TRIGGER pause_save AFTER DELETE ON XSTGJFP2 FOR EACH ROW EXECUTE FUNCTION pause_save()");
    const std::unique_ptr<TDatabase> holder = Db().OpenSecondConnection();
    holder->ExecSQL("SELECT pg_advisory_lock(4242)");
    std::unique_ptr<WorkerProcess> second;
    std::thread conductor([&] {
        const std::unique_ptr<TDatabase> watch = Db().OpenSecondConnection();
        // Polls a number until it is above 0, for at most about 10 s; 0 when it never was.
        const auto waitFor = [&watch](const std::string& sql, const std::vector<Variant>& params) {
            for (int tries = 0; tries < 1000; ++tries) {
                std::vector<Variant> row;
                if (watch->Connection().open(sql, params)->fetch(row) && row[0].AsInteger() > 0)
                    return row[0].AsInteger();
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            return int64_t{0};
        };
        const int64_t saving = waitFor(
            "SELECT pid FROM pg_locks WHERE locktype = 'advisory' AND objid = 4242 AND NOT granted", {});
        EXPECT_GT(saving, 0) << "the first save reaches the pause";
        second = std::make_unique<WorkerProcess>(Db(), std::vector<std::string>{"audit", "1001"});
        // Other tests may run on the same server at once: only a wait on this save counts.
        EXPECT_GT(waitFor("SELECT COUNT(*) FROM pg_stat_activity "
                          "WHERE query LIKE '%FUNC_MOCUNA%' AND $1 = ANY(pg_blocking_pids(pid))",
                          {Variant(saving)}),
                  0)
            << "the second auditor waits for the first save";
        holder->ExecSQL("SELECT pg_advisory_unlock(4242)");
    });
    click(m_window->sb_save);
    conductor.join();

    EXPECT_EQ(boxesSinceEdit(), "保存成功！");
    EXPECT_EQ(second->finish(), std::vector<std::string>{"审核成功！"});
    EXPECT_EQ(lookup("SELECT COUNT(*) FROM XSTGJFP2 WHERE GSDW00='01' AND DHAO00=1001").AsInteger(), 1);
    EXPECT_EQ(
        lookup("SELECT DJIA00 FROM XSTGJFP2 WHERE GSDW00='01' AND DHAO00=1001 AND SPDM00='A001'").AsFloat(),
        13);
    EXPECT_EQ(lookup("SELECT YWRY00 FROM XSTGJFP1 WHERE GSDW00='01' AND DHAO00=1001").AsString(), "B02");
}

MOCUNA_DATABASE_TEST_SUITE(TwoAuditorsTest);
