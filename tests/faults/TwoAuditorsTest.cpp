// Two auditors at once: while the first holds cached line edits, a second one, on a connection of
// its own, deletes a line the first has changed and audits the document. The first save then fails
// with one error box, the database keeps the second auditor's work, the first auditor's cache is
// intact, and a cancel followed by reading the document again shows the database as it now is.
#include "tests/faults/FaultFixture.h"

#include "platform/db/DbBackend.h"

#include "platform/db/TField.h"
#include "platform/db/TQuery.h"
#include "platform/forms/TSpeedButton.h"
#include "platform/grid/TdxDBGrid.h"

class TwoAuditorsTest : public FaultTest {};

TEST_P(TwoAuditorsTest, SecondAuditorsWorkWinsAndTheFirstKeepsHisCache) {
    editDocument1001();
    // The second auditor deletes A001 and audits the document, both in one transaction.
    const std::unique_ptr<TDatabase> second = Db().OpenSecondConnection();
    second->StartTransaction();
    second->ExecSQL("DELETE FROM XSTGJFP2 WHERE GSDW00='01' AND DHAO00=1001 AND SPDM00='A001'");
    std::vector<DbRoutineArg> audit{{"BJ", ptInput, ftFloat, Variant(0)},
                                    {"YWGSDM", ptInput, ftString, Variant("01")},
                                    {"DH", ptInput, ftString, Variant("1001")},
                                    {"SHRY00", ptInput, ftString, Variant("B02")},
                                    {"SHRYMC", ptInput, ftString, Variant("李审核")},
                                    {"SHRQ00", ptInput, ftDateTime, Variant::FromDateTime(45357.5)},
                                    {"FLAG", ptInputOutput, ftString, Variant("1")},
                                    {"Result", ptResult, ftString, Variant()}};
    second->Connection().callRoutine("FUNC_MOCUNA", audit);
    ASSERT_EQ(audit.back().value.AsString(), "审核成功！");
    second->Commit();
    const std::string secondsWork = linesTable();
    ASSERT_NE(secondsWork, m_tableBefore);

    click(m_window->sb_save);

    EXPECT_EQ(boxesSinceEdit(), "Update failed.");
    EXPECT_EQ(linesTable(), secondsWork) << "the second auditor's deletion stays, A002 is not deleted";
    EXPECT_EQ(lookup("SELECT YWRY00 FROM XSTGJFP1 WHERE GSDW00='01' AND DHAO00=1001").AsString(), "B02");
    EXPECT_EQ(lineCache(), m_cacheBefore);
    EXPECT_TRUE(inEditMode());
    EXPECT_EQ(documentButtons(), "01100");

    click(m_window->sb_cancel);
    EXPECT_EQ(columnTexts(m_window->dbg_xstgjfp2, 0), (QStringList{"A001", "A002"})) << "the lines as read";
    selectDocument(1002);
    selectDocument(1001);
    EXPECT_EQ(columnTexts(m_window->dbg_xstgjfp2, 0), QStringList{"A002"}) << "the database as it is now";
    EXPECT_EQ(boxTexts().size(), m_boxesBefore + 1);
}

MOCUNA_DATABASE_TEST_SUITE(TwoAuditorsTest);
