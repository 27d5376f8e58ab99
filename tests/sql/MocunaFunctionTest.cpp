// FUNC_MOCUNA run through the stored-function component on each driver: every outcome of an
// audit (BJ 0) and of a withdrawal (BJ 1) with its text and FLAG, the document changed only on
// success and only the one named, every call written to MOCUNA_LOG as it was sent, and FLAG
// carried from one run to the next by the component.
#include "tests/sql/HostDatabaseTest.h"

#include "platform/db/TransactionScope.h"
#include "sql/HostDatabase.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <tuple>

namespace {

// What a scenario expects of the documents: None leaves every one as it was, Audited gives the
// named one the audit date with the auditor's code and name, and Withdrawn expects a null date and
// both texts read back as empty.
enum class Change { None, Audited, Withdrawn };

// One call of the function: what it sends, with an empty bj or auditDate sent as null, then the
// OUTCOME code expected in the log, the Result text and FLAG the component hands back, and the
// change expected in the documents.
struct Scenario {
    const char* name;
    std::optional<int> bj;
    std::string company;
    std::string number; // DH, sent as text as the audit and withdrawal commands do
    std::optional<TDateTime> auditDate;
    std::string flagIn;
    const char* outcome;
    const char* result;
    // In every scenario FLAG comes back "0" on success and "1" on a refusal, whatever flagIn was.
    const char* flagOut;
    Change change;
};

// The day is what counts against the document's own date: the 08:00 audit on 30 June passes, while
// 23:59 on 29 June is refused.
const TDateTime july1 = At(2025, 7, 1, 9, 30);

// Each scenario runs in its own rolled-back transaction, so their order does not matter. The 4302
// audit of 9000001 checks through the whole-table comparison that 4301's document of that number
// stays unaudited.
const Scenario scenarios[] = {
    {"audits", 0, "4301", "9000003", july1, "1", "AUDITED", "审核成功！", "0", Change::Audited},
    {"audits on the document's day at an earlier hour", 0, "4301", "9000003", At(2025, 6, 30, 8, 0), "0",
     "AUDITED", "审核成功！", "0", Change::Audited},
    {"refuses a day before the document's", 0, "4301", "9000003", At(2025, 6, 29, 23, 59), "1",
     "BEFORE_DOC_DATE", "审核日期不能小于制单日期！", "1", Change::None},
    {"refuses an audited document", 0, "4301", "9000002", july1, "1", "ALREADY_AUDITED",
     "该单据已审核，不能重复审核！", "1", Change::None},
    {"refuses a missing audit date", 0, "4301", "9000003", std::nullopt, "1", "NO_AUDIT_DATE",
     "缺少审核日期，不能审核！", "1", Change::None},
    {"refuses to audit an unknown document", 0, "4301", "9999999", july1, "1", "NOT_FOUND_AUDIT",
     "单据不存在，不能审核！", "1", Change::None},
    {"refuses another company's document", 0, "4302", "9000003", july1, "1", "NOT_FOUND_AUDIT",
     "单据不存在，不能审核！", "1", Change::None},
    {"audits only the named company's document of a shared number", 0, "4302", "9000001", july1, "1",
     "AUDITED", "审核成功！", "0", Change::Audited},
    {"withdraws", 1, "4301", "9000002", std::nullopt, "0", "WITHDRAWN", "弃审成功！", "0", Change::Withdrawn},
    {"withdraws whatever audit date comes along", 1, "4301", "9000002", july1, "1", "WITHDRAWN", "弃审成功！",
     "0", Change::Withdrawn},
    {"refuses to withdraw an unaudited document", 1, "4301", "9000003", std::nullopt, "1", "NOT_AUDITED",
     "该单据未审核，不能弃审！", "1", Change::None},
    {"refuses to withdraw a booked document", 1, "4301", "9000004", std::nullopt, "1", "BOOKED",
     "该单据已记账，不能弃审！", "1", Change::None},
    {"refuses to withdraw an unknown document", 1, "4301", "9999999", std::nullopt, "1", "NOT_FOUND_WITHDRAW",
     "单据不存在，不能弃审！", "1", Change::None},
    {"refuses an unknown BJ", 2, "4301", "9000003", july1, "1", "UNKNOWN_BJ",
     "操作标志无效，只能是0（审核）或1（弃审）！", "1", Change::None},
    {"refuses a missing BJ", std::nullopt, "4301", "9000003", july1, "1", "UNKNOWN_BJ",
     "操作标志无效，只能是0（审核）或1（弃审）！", "1", Change::None},
    {"refuses a number that is no number", 0, "4301", "9000003x", july1, "1", "BAD_NUMBER", "单据号无效！",
     "1", Change::None},
    {"refuses an empty number", 1, "4301", "", std::nullopt, "1", "BAD_NUMBER", "单据号无效！", "1",
     Change::None},
};

// The same auditor is sent in every scenario, so the log and an audited document must both show
// these two values.
const char* const auditorCode = "0201";
const char* const auditorName = "刘会计";

// The audit columns of every document (the date to the millisecond), keyed by company and number.
using AuditColumns = std::tuple<std::optional<int64_t>, std::string, std::string>;
using AuditState = std::map<std::pair<std::string, double>, AuditColumns>;

// A null date stays empty instead of becoming a count, so unaudited documents compare as having no
// date.
std::optional<int64_t> millis(const Variant& value) {
    if (value.IsNull())
        return std::nullopt;
    return Millis(value.AsDateTime());
}

// Reads every document, not only the named one, so comparing the states before and after a call
// also catches a change to any other document. The number is keyed as a double, and std::stod of
// the scenario's text gives the same key.
AuditState auditState() {
    AuditState state;
    // The map orders the rows, so the query needs no ORDER BY.
    const auto query = OpenQuery({"SELECT GSDW00, DHAO00, YWRQ00, YWRY00, YWRYMC FROM XSTGJFP1"});
    for (query->First(); !query->Eof(); query->Next())
        state[{query->Fields(0)->AsString(), query->Fields(1)->AsFloat()}] = {
            millis(query->Fields(2)->Value()), query->Fields(3)->AsString(), query->Fields(4)->AsString()};
    return state;
}

// An absent BJ or audit date is cleared so that null is sent. A parameter that is left untouched
// instead keeps whatever the component last held, as ComponentCarriesFlagAndAuditDateFromRunToRun
// relies on.
void setParams(TStoredProc& proc, const Scenario& s) {
    if (s.bj)
        proc.ParamByName("BJ").SetAsInteger(*s.bj);
    else
        proc.ParamByName("BJ").Clear();
    proc.ParamByName("YWGSDM").SetAsString(s.company);
    proc.ParamByName("DH").SetAsString(s.number);
    proc.ParamByName("SHRY00").SetAsString(auditorCode);
    proc.ParamByName("SHRYMC").SetAsString(auditorName);
    if (s.auditDate)
        proc.ParamByName("SHRQ00").SetAsDateTime(*s.auditDate);
    else
        proc.ParamByName("SHRQ00").Clear();
    // FLAG goes in as text, and the function answers through the same parameter.
    proc.ParamByName("FLAG").SetAsString(s.flagIn);
}

// The newest row of the audit trail.
std::unique_ptr<TQuery> lastLogRow() {
    // The newest row is taken to be the one with the greatest LOG_ID.
    return OpenQuery({"SELECT BJ, YWGSDM, DH, SHRY00, SHRYMC, SHRQ00, FLAG_IN, FLAG_OUT, RESULT, OUTCOME",
                      "FROM MOCUNA_LOG WHERE LOG_ID = (SELECT MAX(LOG_ID) FROM MOCUNA_LOG)"});
}

// Every parameter must be logged as it was sent, next to FLAG in and out, the Result text and the
// OUTCOME code. A missing BJ must be logged as null, not as 0.
void expectLogged(const Scenario& s) {
    const auto log = lastLogRow();
    // The ASSERT returns from this helper only, so no field is read from an empty result.
    ASSERT_FALSE(log->IsEmpty());
    if (s.bj)
        EXPECT_DOUBLE_EQ(log->FieldByName("BJ")->AsFloat(), *s.bj);
    else
        EXPECT_TRUE(log->FieldByName("BJ")->IsNull());
    EXPECT_EQ(log->FieldByName("YWGSDM")->AsString(), s.company);
    EXPECT_EQ(log->FieldByName("DH")->AsString(), s.number);
    EXPECT_EQ(log->FieldByName("SHRY00")->AsString(), auditorCode);
    EXPECT_EQ(log->FieldByName("SHRYMC")->AsString(), auditorName);
    // The date has been through the database, so it is compared in whole milliseconds.
    if (s.auditDate)
        EXPECT_EQ(Millis(log->FieldByName("SHRQ00")->AsDateTime()), Millis(*s.auditDate));
    else
        EXPECT_TRUE(log->FieldByName("SHRQ00")->IsNull());
    EXPECT_EQ(log->FieldByName("FLAG_IN")->AsString(), s.flagIn);
    EXPECT_EQ(log->FieldByName("FLAG_OUT")->AsString(), s.flagOut);
    EXPECT_EQ(log->FieldByName("RESULT")->AsString(), s.result);
    EXPECT_EQ(log->FieldByName("OUTCOME")->AsString(), s.outcome);
}

} // namespace

using MocunaFunctionTest = HostSampleTest;

TEST_P(MocunaFunctionTest, AnswersEveryOutcomeAndChangesOnlyTheNamedDocument) {
    TDatabase& database = Db().Database();
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        // Each scenario starts from the sample data: its changes are rolled back afterwards.
        const TransactionScope undone(database.Connection());
        // The snapshot is taken inside the transaction, from the same sample data the call will
        // see.
        const AuditState before = auditState();
        // Each call adds exactly one log row, refusals included.
        const int64_t logged = QueryCount("SELECT COUNT(*) FROM MOCUNA_LOG");

        const auto proc = FuncMocuna();
        setParams(*proc, s);
        proc->ExecProc();

        // The answer is read back from the component's own parameters after the call.
        EXPECT_EQ(proc->ParamByName("Result").AsString(), s.result);
        EXPECT_EQ(proc->ParamByName("FLAG").AsString(), s.flagOut);
        EXPECT_EQ(QueryCount("SELECT COUNT(*) FROM MOCUNA_LOG"), logged + 1);
        expectLogged(s);

        // Only the named company and number may change. Only scenarios with a change reach
        // std::stod, and each of them has a plain number, so "9000003x" and "" are never parsed
        // here.
        AuditState expected = before;
        if (s.change != Change::None)
            expected[{s.company, std::stod(s.number)}] =
                s.change == Change::Audited ? AuditColumns{Millis(*s.auditDate), auditorCode, auditorName}
                                            : AuditColumns{std::nullopt, "", ""};
        // The whole map is compared, so a stray change to any other document fails as well.
        EXPECT_EQ(auditState(), expected);
    }
}

// There is no fresh component between the runs: what a run leaves in the parameters is what the
// next run sends.
TEST_P(MocunaFunctionTest, ComponentCarriesFlagAndAuditDateFromRunToRun) {
    // An audit then a withdrawal in one life of the component: the withdrawal sets neither FLAG
    // nor SHRQ00 and so sends what the audit left there.
    const auto proc = FuncMocuna();
    // Audits 9000003 of 4301 on july1, the first scenario.
    setParams(*proc, scenarios[0]);
    proc->ParamByName("FLAG").SetValue(Variant("1"));
    proc->ExecProc();
    // A successful audit answers "0", and that value stays in the FLAG parameter.
    EXPECT_EQ(proc->ParamByName("FLAG").AsString(), "0");

    // Only BJ changes, so DH 9000003, SHRQ00 july1 and FLAG "0" from the audit go out again.
    proc->ParamByName("BJ").SetAsInteger(1);
    proc->ExecProc();
    EXPECT_EQ(proc->ParamByName("Result").AsString(), "弃审成功！");
    const auto log = lastLogRow();
    EXPECT_EQ(log->FieldByName("FLAG_IN")->AsString(), "0");
    EXPECT_EQ(Millis(log->FieldByName("SHRQ00")->AsDateTime()), Millis(july1));
    // After the withdrawal, the document's audit date is null again.
    EXPECT_TRUE(
        QueryValue("SELECT YWRQ00 FROM XSTGJFP1 WHERE GSDW00 = '4301' AND DHAO00 = 9000003").IsNull());

    // A second withdrawal of the same document finds it unaudited, so it is refused and FLAG turns
    // to "1".
    proc->ExecProc();
    EXPECT_EQ(proc->ParamByName("Result").AsString(), "该单据未审核，不能弃审！");
    EXPECT_EQ(proc->ParamByName("FLAG").AsString(), "1");
}

// The inserted document has no creation date, so no audit date can fall before it. The test
// expects Millis to give 0 for 1899-12-30.
TEST_P(MocunaFunctionTest, AuditsADocumentWithoutDateOnAnyDay) {
    Db().Exec("INSERT INTO XSTGJFP1 (GSDW00, DHAO00) VALUES ('4303', 9100001)");
    const auto proc = FuncMocuna();
    // setParams reads only the parameters, so the name and the expected fields are left empty.
    setParams(*proc, {"", 0, "4303", "9100001", At(1899, 12, 30), "1", "", "", "", Change::None});
    proc->ExecProc();
    EXPECT_EQ(proc->ParamByName("Result").AsString(), "审核成功！");
    EXPECT_EQ(Millis(QueryValue("SELECT YWRQ00 FROM XSTGJFP1 WHERE DHAO00 = 9100001").AsDateTime()), 0);
}

// A number is accepted with a single dot or a single comma as its separator. Anything else, such
// as two separators, grouping, another mark, a space or a bare comma, is BAD_NUMBER.
TEST_P(MocunaFunctionTest, ReadsTheNumberWithEitherDecimalSeparator) {
    // The client writes a fractional document number with its locale's decimal separator.
    Db().Exec("INSERT INTO XSTGJFP1 (GSDW00, DHAO00, CKRQ00) VALUES ('4301', 4003.5, '2025-06-30 10:00:00')");
    struct NumberCase {
        const char* text;
        const char* audit;
        const char* withdrawal;
    };
    const NumberCase cases[] = {
        {"4003.5", "审核成功！", "弃审成功！"},
        {"4003,5", "审核成功！", "弃审成功！"},
        {"4003,50", "审核成功！", "弃审成功！"},
        {"4003,6", "单据不存在，不能审核！", "单据不存在，不能弃审！"},
        {"4003,5,0", "单据号无效！", "单据号无效！"},
        {"4.003,5", "单据号无效！", "单据号无效！"},
        {"4,003.5", "单据号无效！", "单据号无效！"},
        {"4003;5", "单据号无效！", "单据号无效！"},
        {"4003 5", "单据号无效！", "单据号无效！"},
        {",", "单据号无效！", "单据号无效！"},
    };
    TDatabase& database = Db().Database();
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case starts from an unaudited 4003.5, so its audit can succeed and its withdrawal
        // then finds it audited.
        const TransactionScope undone(database.Connection());
        const auto proc = FuncMocuna();
        setParams(*proc, {"", 0, "4301", c.text, july1, "1", "", "", "", Change::None});
        proc->ExecProc();
        EXPECT_EQ(proc->ParamByName("Result").AsString(), c.audit);
        proc->ParamByName("BJ").SetAsInteger(1);
        proc->ExecProc();
        EXPECT_EQ(proc->ParamByName("Result").AsString(), c.withdrawal);
        // The log keeps DH as it was sent, separator and all, not in a normalised form.
        EXPECT_EQ(lastLogRow()->FieldByName("DH")->AsString(), c.text);
    }
}

MOCUNA_DATABASE_TEST_SUITE(MocunaFunctionTest);
