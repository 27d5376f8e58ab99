// Withdrawal of an audit from the main window: the refusal for an empty list, the parameters the
// function receives (also those left from an earlier run in the same call), the text it returns,
// the list read again, and a failing function.
#include "tests/support/MainWindowFixture.h"

#include "platform/db/TField.h"
#include "platform/db/TQuery.h"
#include "platform/db/TStoredProc.h"
#include "platform/forms/TSpeedButton.h"
#include "platform/grid/TdxDBGrid.h"
#include "tests/support/LocaleRerun.h"
#include "workspace/mocuna_Date.h"

// Each run of the function leaves a row of its parameters in MOCUNA_LOG. calls() counts these
// runs, and lastCall reads a column of the newest row by LOG_ID.
class WithdrawalTest : public MainWindowTest {
protected:
    long long calls() { return lookup("SELECT COUNT(*) FROM MOCUNA_LOG").AsInteger(); }
    Variant lastCall(const char* column) {
        return lookup(std::string("SELECT ") + column + " FROM MOCUNA_LOG ORDER BY LOG_ID DESC");
    }
    // Reads the current row of the document list, which moves when the list is read again.
    double currentDocument() { return dm->qry_xstgjfp1->FieldByName("DHAO00")->AsFloat(); }
};

// An empty list is refused before the function runs, so nothing is logged.
TEST_P(WithdrawalTest, EmptyListOnlyPrompts) {
    showWindow("09");
    click(m_window->sb_CancelAudi);
    EXPECT_EQ(boxTexts(), QStringList{"空记录不能被弃审！"});
    EXPECT_EQ(calls(), 0);
}

// Withdrawing 1003 clears its audit date, and the list read again stands on its first row, 1002.
TEST_P(WithdrawalTest, WithdrawsTheAuditAndReadsTheListAgain) {
    showWindow("01");
    selectDocument(1003);
    click(m_window->sb_CancelAudi);
    EXPECT_EQ(boxTexts(), QStringList{"弃审成功！"});
    EXPECT_TRUE(lookup("SELECT YWRQ00 FROM XSTGJFP1 WHERE GSDW00='01' AND DHAO00=1003").IsNull());
    EXPECT_EQ(currentDocument(), 1002) << "the first document of the list read again";
    EXPECT_EQ(m_window->dbg_xstykfp1->currentIndex().row(), 0);
    // The first run of the call: no audit date set yet, FLAG as declared.
    EXPECT_EQ(lastCall("BJ").AsFloat(), 1);
    EXPECT_EQ(lastCall("YWGSDM").AsString(), "01");
    // DH is the whole number as text, with no decimals.
    EXPECT_EQ(lastCall("DH").AsString(), "1003");
    // The auditor's code and name come from the host context.
    EXPECT_EQ(lastCall("SHRY00").AsString(), "A01");
    EXPECT_EQ(lastCall("SHRYMC").AsString(), "王审核");
    EXPECT_TRUE(lastCall("SHRQ00").IsNull());
    EXPECT_EQ(lastCall("FLAG_IN").AsString(), "1");
}

TEST_P(WithdrawalTest, FractionalDocumentNumberIsWithdrawnUnderADecimalComma) {
    // The command writes the number with the locale's decimal separator: "4003,5" under German.
    if (!UnderADecimalComma())
        return;
    // An audited document with a fractional number shows which separator the DH text carries.
    Db().Exec("INSERT INTO XSTGJFP1 (GSDW00, DHAO00, CKRQ00, YWRQ00, YWRY00, YWRYMC) VALUES ('01', 4003.5, "
              "'2024-03-05 10:00:00', '2024-03-06 09:00:00', 'A01', '王审核')");
    showWindow("01");
    selectDocument(4003.5);
    click(m_window->sb_CancelAudi);
    EXPECT_EQ(boxTexts(), QStringList{"弃审成功！"});
    EXPECT_EQ(lastCall("DH").AsString(), "4003,5");
    EXPECT_TRUE(lookup("SELECT YWRQ00 FROM XSTGJFP1 WHERE GSDW00='01' AND DHAO00=4003.5").IsNull());
}

// With no selection, the current document is one without an audit. The refusal text comes from the
// function, which still runs once.
TEST_P(WithdrawalTest, DocumentWithoutAuditStillRunsTheFunctionAndShowsItsText) {
    showWindow("01");
    click(m_window->sb_CancelAudi);
    EXPECT_EQ(boxTexts(), QStringList{"该单据未审核，不能弃审！"});
    EXPECT_EQ(calls(), 1);
}

TEST_P(WithdrawalTest, SendsWhatTheAuditOfTheSameCallLeftInTheFunction) {
    showWindow("01");
    // The audit of 1002 as the audit-date dialog runs it.
    SetDocumentCallParams(0);
    // SetDocumentCallParams sets neither SHRQ00 nor FLAG. So the values this audit leaves stay for
    // the withdrawal, and the log shows them.
    dm->func_mocuna->ParamByName("SHRQ00").SetAsDateTime(45357.25);
    dm->func_mocuna->ExecProc();
    const std::string returnedFlag = dm->func_mocuna->ParamByName("FLAG").AsString();
    // The list is reopened as RunDocumentCall does, so the withdrawal works on the list as it
    // stands after the audit.
    dm->qry_xstgjfp1->Close();
    dm->qry_xstgjfp1->Open();
    click(m_window->sb_CancelAudi);
    EXPECT_EQ(boxTexts(), QStringList{"弃审成功！"});
    EXPECT_EQ(lastCall("SHRQ00").AsDateTime(), 45357.25);
    EXPECT_EQ(lastCall("FLAG_IN").AsString(), returnedFlag);
}

TEST_P(WithdrawalTest, EmptyResultGivesAnEmptyPrompt) {
    // An empty RESULT still gives one prompt, with an empty text, and the list is still read
    // again.
    Db().Exec("UPDATE MOCUNA_OUTCOME SET RESULT = '' WHERE CODE = 'WITHDRAWN'");
    showWindow("01");
    selectDocument(1003);
    click(m_window->sb_CancelAudi);
    ASSERT_EQ(m_boxes->seen().size(), 1);
    EXPECT_EQ(m_boxes->seen()[0].caption, "系统提示");
    EXPECT_EQ(m_boxes->seen()[0].text, "");
    EXPECT_EQ(currentDocument(), 1002);
}

TEST_P(WithdrawalTest, FunctionErrorShowsOnlyTheErrorAndKeepsTheList) {
    // Without its table the function fails. The error leaves RunDocumentCall before the prompt and
    // before the list is reopened, and the parameters already set stay, so BJ is still 1.
    Db().Exec("DROP TABLE MOCUNA_OUTCOME");
    showWindow("01");
    selectDocument(1003);
    click(m_window->sb_CancelAudi);
    ASSERT_EQ(m_boxes->seen().size(), 1);
    EXPECT_EQ(m_boxes->seen()[0].icon, QMessageBox::Critical);
    EXPECT_EQ(currentDocument(), 1003) << "the list is not read again";
    EXPECT_EQ(dm->func_mocuna->ParamByName("BJ").AsInteger(), 1);
}

MOCUNA_DATABASE_TEST_SUITE(WithdrawalTest);
