// The audit of a document through the audit-date dialog, against the real FUNC_MOCUNA on every
// driver: the working date proposed, the whole-day test of OK and the change rule of the picker with
// their put-backs, the parameters sent, the function's text, the list read again, Cancel, errors of
// the working date and of the function.
#include "tests/workspace/AuditDialogFixture.h"

#include "platform/db/TField.h"
#include "platform/db/TQuery.h"
#include "platform/db/TStoredProc.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TDateTimePicker.h"
#include "platform/rtl/FormatDateTime.h"
#include "sql/HostSqlText.h"
#include "tests/support/LocaleRerun.h"
#include "workspace/mocuna_Date.h"

#include <QApplication>
#include <QTest>

namespace {

// The prompt when the chosen day lies before the document's day.
const QString kBeforeDocumentDate = "审核日期不能小于制单日期！";
const QString kAudited = "审核成功！";
// Within a millisecond: the databases keep milliseconds at least.
constexpr double kMillisecond = 1.0 / 86400000.0;

// A missing date comes back as -1, which matches no expected audit date here, so EXPECT_NEAR fails
// on it.
double dateOf(const Variant& value) {
    return value.IsNull() ? -1 : value.AsDateTime();
}

// The call audited document 1001 of company 01 for auditor A01 at that date and time.
void expectAuditOf1001(const FunctionCall& call, TDateTime auditDate) {
    // bj 0 marks an audit; the withdrawal below sends 1.
    EXPECT_EQ(call.bj, 0);
    EXPECT_EQ(call.ywgsdm, "01");
    EXPECT_EQ(call.dh, "1001");
    EXPECT_EQ(call.shry00, "A01");
    EXPECT_EQ(call.shrymc, "王审核");
    EXPECT_NEAR(dateOf(call.shrq00), auditDate, kMillisecond);
}

// A real mouse click, so OK runs through the button's own click handler.
void clickOk(Tfm_date& dialog) {
    QTest::mouseClick(dialog.Button1, Qt::LeftButton);
}

// Steps the day field of the picker with the arrow keys, as many days as given (back when negative).
// The day field stands first, in the middle or last as the locale orders the date.
void stepDays(Tfm_date& dialog, int days) {
    // setCurrentSection puts the cursor in the day field wherever the locale places it. Up and
    // Down then step days, not months or years.
    dialog.Dtp_shrq->setCurrentSection(QDateTimeEdit::DaySection);
    for (int step = 0; step < std::abs(days); ++step)
        QTest::keyClick(dialog.Dtp_shrq, days > 0 ? Qt::Key_Up : Qt::Key_Down);
}

class AuditDialog : public AuditDialogTest {};

// The working date, 5 March at 8:30, is proposed. Document 1001 is dated 10:00 on the same day,
// and OK still passes because whole days are compared.
TEST_P(AuditDialog, SameDayWithAnEarlierTimeIsAuditedWithThatTimeAndTheListIsReadAgain) {
    selectDocument(1001);
    TDateTime shownOnOpen = 0;
    double currentAtPrompt = 0;
    m_onBox = [&](const SeenBox&) { currentAtPrompt = dm->qry_xstgjfp1->FieldByName("DHAO00")->AsFloat(); };
    const bool leftOpen = runDialog([&](Tfm_date& dialog) {
        shownOnOpen = dialog.Dtp_shrq->DateTime();
        EXPECT_TRUE(m_boxes.empty());
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        // OK has the focus on opening, so Return presses it.
        ASSERT_EQ(QApplication::focusWidget(), dialog.Button1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    EXPECT_FALSE(leftOpen);
    EXPECT_NEAR(shownOnOpen, at(2024, 3, 5, 8, 30), kMillisecond);

    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].caption, "系统提示");
    EXPECT_EQ(m_boxes[0].icon, QMessageBox::Information);
    EXPECT_EQ(m_boxes[0].text, kAudited);
    // The text came first: the list still stood on the audited document.
    EXPECT_EQ(currentAtPrompt, 1001);

    const std::vector<FunctionCall> calls = functionCalls();
    ASSERT_EQ(calls.size(), 1u);
    // The audit carries the picker's time, 8:30, not the document's 10:00.
    expectAuditOf1001(calls[0], at(2024, 3, 5, 8, 30));

    // Read again: the first document is current, and the list shows the audit.
    EXPECT_TRUE(dm->qry_xstgjfp1->Active());
    // After reading again, the list stands on its first record. That record depends on the driver:
    // 1000, which has no date, comes first under PostgreSQL and last under SQLite.
    EXPECT_EQ(dm->qry_xstgjfp1->RecNo(), 1);
    EXPECT_EQ(dm->qry_xstgjfp1->FieldByName("DHAO00")->AsFloat(), m_firstDocument);
    selectDocument(1001);
    EXPECT_NEAR(dm->qry_xstgjfp1->FieldByName("YWRQ00")->AsDateTime(), at(2024, 3, 5, 8, 30), kMillisecond);
    EXPECT_EQ(dm->qry_xstgjfp1->FieldByName("YWRYMC")->AsString(), "王审核");
    EXPECT_EQ(lookup("SELECT YWRY00 FROM XSTGJFP1 WHERE GSDW00 = '01' AND DHAO00 = 1001").AsString(), "A01");
    // Company 02's document with the same number is untouched, because the function matches
    // company and number together.
    EXPECT_TRUE(lookup("SELECT YWRQ00 FROM XSTGJFP1 WHERE GSDW00 = '02' AND DHAO00 = 1001").IsNull());
}

// The working date, 4 March at 23:00, is a day before the document's 5 March at 10:00. The first
// OK shows the prompt and then puts the document's date and time back into the picker. The second
// OK audits at that value.
TEST_P(AuditDialog, DayBeforeTheDocumentIsRefusedOnOkAndTheDocumentDateIsPutBack) {
    HostContext[4] = workingDateText(at(2024, 3, 4, 23, 0));
    selectDocument(1001);
    size_t boxesAfterFirstOk = 0;
    const bool leftOpen = runDialog([&](Tfm_date& dialog) {
        EXPECT_TRUE(m_boxes.empty()); // proposed as it is, nothing compared on opening
        clickOk(dialog);
        boxesAfterFirstOk = m_boxes.size();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(functionCalls().empty());
        EXPECT_NEAR(dialog.Dtp_shrq->DateTime(), at(2024, 3, 5, 10, 0), kMillisecond);
        clickOk(dialog);
    });
    EXPECT_FALSE(leftOpen);
    ASSERT_EQ(boxesAfterFirstOk, 1u);
    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(m_boxes[0].text, kBeforeDocumentDate);
    EXPECT_EQ(m_boxes[0].caption, "系统提示");
    // The message comes before the put-back.
    EXPECT_NEAR(m_boxes[0].pickerValue, at(2024, 3, 4, 23, 0), kMillisecond);
    EXPECT_EQ(m_boxes[1].text, kAudited);
    const std::vector<FunctionCall> calls = functionCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(dateOf(calls[0].shrq00), at(2024, 3, 5, 10, 0), kMillisecond);
}

// The working date is 4 March at midnight. Stepping to 5 March gives midnight, which is before
// 10:00, so the change rule puts 10:00 back and prompts. From then on the picker carries 10:00: 6
// March 10:00, then 5 March 10:00 again.
TEST_P(AuditDialog, PickingTheDocumentsDayAtMidnightPutsItsTimeBackWhichIsKeptFromThenOn) {
    HostContext[4] = workingDateText(at(2024, 3, 4), false);
    selectDocument(1001);
    std::vector<TDateTime> afterEachStep;
    runDialog([&](Tfm_date& dialog) {
        EXPECT_NEAR(dialog.Dtp_shrq->DateTime(), at(2024, 3, 4), kMillisecond);
        stepDays(dialog, 1); // 5 March, midnight: before 10:00
        afterEachStep.push_back(dialog.Dtp_shrq->DateTime());
        stepDays(dialog, 1); // 6 March, 10:00
        afterEachStep.push_back(dialog.Dtp_shrq->DateTime());
        stepDays(dialog, -1); // 5 March, 10:00: the same day and time passes
        afterEachStep.push_back(dialog.Dtp_shrq->DateTime());
        clickOk(dialog);
    });
    ASSERT_EQ(afterEachStep.size(), 3u);
    EXPECT_NEAR(afterEachStep[0], at(2024, 3, 5, 10, 0), kMillisecond);
    EXPECT_NEAR(afterEachStep[1], at(2024, 3, 6, 10, 0), kMillisecond);
    EXPECT_NEAR(afterEachStep[2], at(2024, 3, 5, 10, 0), kMillisecond);
    // Only two boxes: the step back to 5 March 10:00 is not before the document and raises no
    // prompt.
    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(m_boxes[0].text, kBeforeDocumentDate);
    // The change rule puts back before it tells.
    EXPECT_NEAR(m_boxes[0].pickerValue, at(2024, 3, 5, 10, 0), kMillisecond);
    EXPECT_EQ(m_boxes[1].text, kAudited);
    ASSERT_EQ(functionCalls().size(), 1u);
    EXPECT_NEAR(dateOf(functionCalls()[0].shrq00), at(2024, 3, 5, 10, 0), kMillisecond);
}

TEST_P(AuditDialog, LaterDayPickedWithTheKeysCarriesTheTimeOfDay) {
    selectDocument(1001);
    runDialog([&](Tfm_date& dialog) {
        stepDays(dialog, 2);
        EXPECT_TRUE(m_boxes.empty());
        clickOk(dialog);
    });
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, kAudited);
    ASSERT_EQ(functionCalls().size(), 1u);
    // Two days up from 5 March at 8:30 gives 7 March at 8:30. That is later than the document, so
    // nothing is prompted.
    EXPECT_NEAR(dateOf(functionCalls()[0].shrq00), at(2024, 3, 7, 8, 30), kMillisecond);
}

// Document 1000 has no date, so day zero is its lower bound. Stepping one day back from 6:00 on
// day zero goes below it, and day zero at midnight, the value 0, is put back with a prompt.
TEST_P(AuditDialog, DocumentWithoutDateTakesAnyDayFromDayZeroOn) {
    HostContext[4] = workingDateText(at(1899, 12, 30, 6, 0));
    selectDocument(1000);
    runDialog([&](Tfm_date& dialog) {
        stepDays(dialog, -1); // before day zero: day zero, midnight, is put back
        EXPECT_NEAR(dialog.Dtp_shrq->DateTime(), 0, kMillisecond);
        clickOk(dialog);
    });
    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(m_boxes[0].text, kBeforeDocumentDate);
    const std::vector<FunctionCall> calls = functionCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].dh, "1000");
    EXPECT_NEAR(dateOf(calls[0].shrq00), 0, kMillisecond);
}

TEST_P(AuditDialog, CancelRunsNothingAndLeavesTheList) {
    selectDocument(1001);
    const bool leftOpen = runDialog([&](Tfm_date& dialog) {
        stepDays(dialog, 3);
        QTest::mouseClick(dialog.Button2, Qt::LeftButton);
    });
    EXPECT_FALSE(leftOpen);
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_TRUE(functionCalls().empty());
    EXPECT_EQ(dm->qry_xstgjfp1->FieldByName("DHAO00")->AsFloat(), 1001);
    // Parameters are filled only on OK, so SHRQ00 is still null after Cancel.
    EXPECT_TRUE(dm->func_mocuna->ParamByName("SHRQ00").IsNull());
}

TEST_P(AuditDialog, FifteenDigitDocumentNumberGoesAsItsDigits) {
    selectDocument(123456789012345);
    runDialog([&](Tfm_date& dialog) { clickOk(dialog); });
    const std::vector<FunctionCall> calls = functionCalls();
    ASSERT_EQ(calls.size(), 1u);
    // DH is text, and the fifteen-digit number goes as its plain digits, with no exponent or
    // decimal part.
    EXPECT_EQ(calls[0].dh, "123456789012345");
    EXPECT_EQ(dm->func_mocuna->ParamByName("DH").AsString(), "123456789012345");
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, kAudited);
    EXPECT_FALSE(lookup("SELECT YWRQ00 FROM XSTGJFP1 WHERE DHAO00 = 123456789012345").IsNull());
}

TEST_P(AuditDialog, SixteenDigitDocumentNumberIsAuditedAndWithdrawnByItsExactDigits) {
    // A date and a sequence: whole, below 2^53, so a double holds it exactly.
    Db().Exec("INSERT INTO XSTGJFP1 (GSDW00, DHAO00, CKRQ00, CKRYMC) "
              "VALUES ('01', 2024010100001234, '2024-01-01 09:00:00', '张三')");
    const char* const audited = "SELECT YWRQ00 FROM XSTGJFP1 WHERE DHAO00 = 2024010100001234";
    // Reopened so that the row inserted above is listed.
    dm->qry_xstgjfp1->Close();
    dm->qry_xstgjfp1->Open();
    selectDocument(2024010100001234);
    runDialog([&](Tfm_date& dialog) { clickOk(dialog); });
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, kAudited);
    EXPECT_FALSE(lookup(audited).IsNull());

    selectDocument(2024010100001234);
    // SetDocumentCallParams(1) prepares a call for the current document with flag 1. The function
    // answers with its withdrawal text and clears the audit date it set, finding the row by the
    // same sixteen digits.
    SetDocumentCallParams(1);
    dm->func_mocuna->ExecProc();
    EXPECT_EQ(dm->func_mocuna->ParamByName("result").AsString(), "弃审成功！");
    EXPECT_TRUE(lookup(audited).IsNull());
    const std::vector<FunctionCall> calls = functionCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].dh, "2024010100001234");
    EXPECT_EQ(calls[1].dh, "2024010100001234");
}

TEST_P(AuditDialog, FunctionErrorKeepsTheDialogOpenAndTheNextOkSetsEveryParameterAgain) {
    // The list's open cursor would keep the table from being dropped.
    dm->qry_xstgjfp1->Close();
    // Without MOCUNA_OUTCOME the function fails, and the failure shows as a Critical box while the
    // dialog stays open.
    Db().Exec("DROP TABLE MOCUNA_OUTCOME");
    dm->qry_xstgjfp1->Open();
    selectDocument(1001);
    runDialog([&](Tfm_date& dialog) {
        clickOk(dialog);
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0].icon, QMessageBox::Critical);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dm->qry_xstgjfp1->FieldByName("DHAO00")->AsFloat(), 1001); // not read again

        // The table is restored, then every parameter is loaded with a wrong value. The second OK
        // must set all of them again, which the single expected call for 1001 by A01 at 8:30
        // confirms.
        Db().Exec(std::string(HostSqlText("common/outcomes.sql")));
        TStoredProc* function = dm->func_mocuna;
        function->ParamByName("BJ").SetAsInteger(1);
        function->ParamByName("YWGSDM").SetAsString("02");
        function->ParamByName("DH").SetAsString("9");
        function->ParamByName("SHRY00").SetAsString("X");
        function->ParamByName("SHRYMC").SetAsString("X");
        function->ParamByName("SHRQ00").Clear();
        clickOk(dialog);
    });
    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(m_boxes[1].text, kAudited);
    const std::vector<FunctionCall> calls = functionCalls();
    ASSERT_EQ(calls.size(), 1u);
    expectAuditOf1001(calls[0], at(2024, 3, 5, 8, 30));
}

TEST_P(AuditDialog, EmptyResultGivesAnEmptyPromptAndTheListIsStillReadAgain) {
    // The function takes its answer from MOCUNA_OUTCOME. With an empty RESULT the prompt is still
    // shown, empty, and the list is still read again.
    Db().Exec("UPDATE MOCUNA_OUTCOME SET RESULT = '' WHERE CODE = 'AUDITED'");
    selectDocument(1001);
    const bool leftOpen = runDialog([&](Tfm_date& dialog) { clickOk(dialog); });
    EXPECT_FALSE(leftOpen);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].caption, "系统提示");
    EXPECT_EQ(m_boxes[0].text, "");
    EXPECT_EQ(dm->qry_xstgjfp1->FieldByName("DHAO00")->AsFloat(), m_firstDocument);
}

// Each unreadable working date shows one Critical box while the dialog opens, and leaves the
// picker at its designed value. The user closes nothing, so runDialog closes the dialog and
// reports it left open. 1700 lies before the picker's range and gives the picker's own message.
TEST_P(AuditDialog, UnreadableWorkingDateIsReportedAndTheDialogOpensWithItsDesignedDate) {
    struct Case {
        std::string text;
        QString message;
    };
    const Case cases[] = {{"abc", "'abc' is not a valid date and time."},
                          {"", "'' is not a valid date and time."},
                          {workingDateText(at(1700, 1, 1)), "Failed to set calendar date or time."}};
    selectDocument(1001);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        HostContext[4] = c.text;
        // Cleared for each case, because every case checks its boxes from the first.
        m_boxes.clear();
        TDateTime shown = 0;
        size_t boxesOnOpen = 0;
        const bool leftOpen = runDialog([&](Tfm_date& dialog) {
            boxesOnOpen = m_boxes.size();
            shown = dialog.Dtp_shrq->DateTime();
        });
        EXPECT_TRUE(leftOpen);
        ASSERT_EQ(boxesOnOpen, 1u);
        EXPECT_EQ(m_boxes[0].icon, QMessageBox::Critical);
        EXPECT_EQ(m_boxes[0].text, c.message);
        // The designed value of the picker, which the next line shows as its date and time.
        EXPECT_EQ(shown, 37689.6328004051);
        EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss", shown), "2003-03-09 15:11:13");
    }
    EXPECT_TRUE(functionCalls().empty());
}

TEST_P(AuditDialog, FractionalDocumentNumberIsAuditedUnderADecimalComma) {
    // The dialog writes the number with the locale's decimal separator: "4003,5" under German.
    if (!UnderADecimalComma())
        return;
    // DHAO00 4003.5 is written with a point in SQL. Under a decimal comma the dialog must send DH
    // as "4003,5", and the function must still find the row.
    Db().Exec("INSERT INTO XSTGJFP1 (GSDW00, DHAO00, CKRQ00, CKRYMC) VALUES ('01', 4003.5, "
              "'2024-03-05 10:00:00', '张三')");
    dm->qry_xstgjfp1->Close();
    dm->qry_xstgjfp1->Open();
    selectDocument(4003.5);
    runDialog([&](Tfm_date& dialog) { clickOk(dialog); });
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, kAudited);
    const std::vector<FunctionCall> calls = functionCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].dh, "4003,5");
    EXPECT_NEAR(dateOf(lookup("SELECT YWRQ00 FROM XSTGJFP1 WHERE GSDW00 = '01' AND DHAO00 = 4003.5")),
                at(2024, 3, 5, 8, 30), kMillisecond);
}

// Instantiates these parameterised tests for the database drivers of the fixture.
MOCUNA_DATABASE_TEST_SUITE(AuditDialog);

} // namespace
