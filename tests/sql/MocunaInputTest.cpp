// Hostile text in any parameter of FUNC_MOCUNA (quotes, semicolons, comments, keywords, dollar
// quotes) reaches the function as plain data on each driver: in a text parameter it is logged as
// sent and the document is found or refused by it like any other value; in the number or date
// parameter it fails the call. No table is touched by it.
#include "tests/sql/HostDatabaseTest.h"

#include "platform/db/TransactionScope.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// At most eight characters, so that each also fits the auditor code column of the document.
const char* const hostileTexts[] = {
    "';--", "x' OR '1", "1;DROP", "$$;--", "\\'", "\"K\";", "SELECT", "%_*?", "NULL", "审核'；",
};

const char* const longHostileText = "9000003; DELETE FROM XSTGJFP2 WHERE 1=1; --";

struct Target {
    const char* parameter;
    const char* expectedOutcome; // with the hostile text in this parameter and the rest valid
};

const Target targets[] = {
    {"YWGSDM", "NOT_FOUND_AUDIT"}, {"DH", "BAD_NUMBER"}, {"SHRY00", "AUDITED"},
    {"SHRYMC", "AUDITED"},         {"FLAG", "AUDITED"},
};

struct Totals {
    int64_t headers;
    int64_t lines;
    int64_t outcomes;
    bool operator==(const Totals&) const = default;
};

Totals totals() {
    return {QueryCount("SELECT COUNT(*) FROM XSTGJFP1"), QueryCount("SELECT COUNT(*) FROM XSTGJFP2"),
            QueryCount("SELECT COUNT(*) FROM MOCUNA_OUTCOME")};
}

// Audits the unaudited sample document with one parameter replaced by the text.
std::string auditWith(const std::string& parameter, const std::string& text) {
    const auto proc = FuncMocuna();
    proc->ParamByName("BJ").SetAsInteger(0);
    proc->ParamByName("YWGSDM").SetAsString("4301");
    proc->ParamByName("DH").SetAsString("9000003");
    proc->ParamByName("SHRY00").SetAsString("0201");
    proc->ParamByName("SHRYMC").SetAsString("刘会计");
    proc->ParamByName("SHRQ00").SetAsDateTime(At(2025, 7, 1));
    proc->ParamByName(parameter).SetAsString(text);
    proc->ExecProc();
    return proc->ParamByName("Result").AsString();
}

std::string loggedColumn(const std::string& parameter) {
    const std::string column = parameter == "FLAG" ? "FLAG_IN" : parameter;
    return QueryValue("SELECT " + column +
                      " FROM MOCUNA_LOG WHERE LOG_ID = (SELECT MAX(LOG_ID) FROM MOCUNA_LOG)")
        .AsString();
}

} // namespace

using MocunaInputTest = HostSampleTest;

TEST_P(MocunaInputTest, HostileTextInAnyParameterIsData) {
    TDatabase& database = Db().Database();
    const Totals before = totals();
    for (const Target& target : targets)
        for (const char* text : hostileTexts) {
            SCOPED_TRACE(std::string(target.parameter) + " = " + text);
            const TransactionScope undone(database.Connection());
            auditWith(target.parameter, text);
            EXPECT_EQ(loggedColumn(target.parameter), text);
            EXPECT_EQ(
                QueryValue(
                    "SELECT OUTCOME FROM MOCUNA_LOG WHERE LOG_ID = (SELECT MAX(LOG_ID) FROM MOCUNA_LOG)")
                    .AsString(),
                target.expectedOutcome);
            EXPECT_EQ(totals(), before);
        }
}

TEST_P(MocunaInputTest, AuditorTextIsStoredAsSent) {
    auditWith("SHRYMC", "x' OR '1");
    EXPECT_EQ(QueryValue("SELECT YWRYMC FROM XSTGJFP1 WHERE GSDW00 = '4301' AND DHAO00 = 9000003").AsString(),
              "x' OR '1");
    EXPECT_EQ(QueryCount("SELECT COUNT(*) FROM XSTGJFP1 WHERE YWRYMC = 'x'' OR ''1'"), 1);
}

TEST_P(MocunaInputTest, StatementsInTheNumberOrCompanyAreNotRun) {
    const Totals before = totals();
    EXPECT_EQ(auditWith("DH", longHostileText), "单据号无效！");
    EXPECT_EQ(auditWith("YWGSDM", longHostileText), "单据不存在，不能审核！");
    EXPECT_EQ(totals(), before);
    EXPECT_EQ(QueryCount("SELECT COUNT(*) FROM MOCUNA_LOG WHERE DH = :DH", {{"DH", longHostileText}}), 1);
}

TEST_P(MocunaInputTest, TextInTheNumberOrDateParametersFailsTheCall) {
    // BJ and SHRQ00 are a number and a date-time; text there fails the call like a typed
    // parameter, before anything is written or logged.
    const Totals before = totals();
    for (const char* parameter : {"BJ", "SHRQ00"}) {
        SCOPED_TRACE(parameter);
        EXPECT_THROW(auditWith(parameter, "0'; DELETE FROM XSTGJFP1; --"), EDBEngineError);
    }
    EXPECT_EQ(totals(), before);
    EXPECT_EQ(QueryCount("SELECT COUNT(*) FROM MOCUNA_LOG"), 0);
}

MOCUNA_DATABASE_TEST_SUITE(MocunaInputTest);
