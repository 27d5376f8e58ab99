// The data module over a host database: one company's document list and its order (documents
// without a date included), the lines of the current document and their cache, the save of cached
// line changes, the print view of the current document, and the audit function's parameters from
// run to run.
#include "tests/data/DataModuleFixture.h"

#include "platform/db/TDataSource.h"
#include "platform/db/TField.h"
#include "platform/db/TFloatField.h"
#include "platform/db/TQuery.h"
#include "platform/db/TStoredProc.h"
#include "platform/db/TStringField.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/ErrorReportRecorder.h"

#include <vector>

namespace {

// Reads the field as a number from every row, then returns to the first row, so later checks, and
// anything that follows the list's current row, start from there again.
std::vector<double> numbers(TQuery* query, const char* field) {
    std::vector<double> result;
    for (query->First(); !query->Eof(); query->Next())
        result.push_back(query->FieldByName(field)->AsFloat());
    query->First();
    return result;
}

// Same walk as numbers, collecting the field as text and ending on the first row.
std::vector<std::string> texts(TQuery* query, const char* field) {
    std::vector<std::string> result;
    for (query->First(); !query->Eof(); query->Next())
        result.push_back(query->FieldByName(field)->AsString());
    query->First();
    return result;
}

} // namespace

// Construction alone opens none of the three queries, yet the persistent fields, the lines' link
// to the list's data source and the audit function's FLAG default of "1" already exist.
TEST_P(DataModuleTest, ConstructionOpensNothing) {
    for (TQuery* query : {m_dm->qry_xstgjfp1, m_dm->qry_xstgjfp2, m_dm->qry_xsvgjfp0})
        EXPECT_FALSE(query->Active()) << query->Name();
    EXPECT_NE(m_dm->FindComponent("qry_xstgjfp1DHAO00"), nullptr);
    EXPECT_NE(m_dm->FindComponent("qry_xsvgjfp0SPDM00"), nullptr);
    EXPECT_EQ(m_dm->qry_xstgjfp2->DataSource(), m_dm->ds_xstgjfp1);
    EXPECT_EQ(m_dm->func_mocuna->ParamByName("FLAG").AsString(), "1");
}

// 1003 comes last despite having the highest number, so the date decides the order before the
// number does.
TEST_P(DataModuleTest, ListsTheCompanysDocumentsNewestFirstAndHigherNumberFirst) {
    m_dm->qry_xstgjfp1->Open();
    EXPECT_EQ(numbers(m_dm->qry_xstgjfp1, "DHAO00"), (std::vector<double>{1002, 1001, 1003}));
    // Only "ZM" reads as the monopoly kind; an empty flag and any other value read as a purchase.
    EXPECT_EQ(texts(m_dm->qry_xstgjfp1, "GJBJ00"), (std::vector<std::string>{"购进", "专卖", "购进"}));
    // The helpers leave the list on its first row, 1002, so this is the company name shown for
    // that document.
    EXPECT_EQ(m_dm->qry_xstgjfp1->FieldByName("YWGSMC")->AsString(), "东城分公司");
}

TEST_P(DataModuleTest, DocumentsWithoutADateComeFirstOnPostgresqlAndLastOnSqlite) {
    // Two company-01 documents with only a number, so their date is null.
    Db().Exec("INSERT INTO XSTGJFP1 (GSDW00, DHAO00) VALUES ('01', 1004);"
              "INSERT INTO XSTGJFP1 (GSDW00, DHAO00) VALUES ('01', 1005);");
    m_dm->qry_xstgjfp1->Open();
    // The list's order, date descending, leaves the place of a missing date to the database:
    // PostgreSQL sorts it above every date, SQLite below. Among themselves, higher number first.
    const std::vector<double> expected = Db().Driver() == TestDriver::PostgreSQL
                                             ? std::vector<double>{1005, 1004, 1002, 1001, 1003}
                                             : std::vector<double>{1002, 1001, 1003, 1005, 1004};
    EXPECT_EQ(numbers(m_dm->qry_xstgjfp1, "DHAO00"), expected);
}

// Each case rewrites HostContext, then closes and reopens the list so its query runs again with
// the new company.
TEST_P(DataModuleTest, CompanySelection) {
    struct Case {
        const char* company;
        std::vector<double> documents;
    };
    // Company 03 lists nothing although it has documents, so a document only appears together with
    // its company row.
    const Case cases[] = {
        {"09", {}},     // a company without documents
        {"03", {}},     // documents whose company has no company row
        {"", {5001}},   // an empty code is passed on as an empty text
        {"02", {1001}}, // the other company's document of the same number
    };
    for (const Case& c : cases) {
        useCompany(c.company);
        m_dm->qry_xstgjfp1->Close();
        m_dm->qry_xstgjfp1->Open();
        EXPECT_EQ(numbers(m_dm->qry_xstgjfp1, "DHAO00"), c.documents) << "company '" << c.company << "'";
    }
}

// With no current document, the lines' company parameter stays null and matches nothing, and the
// print view's number parameter reads 0 and finds no rows.
TEST_P(DataModuleTest, EmptyListGivesNoLinesAndPrintViewOfNumberZero) {
    useCompany("09");
    m_dm->qry_xstgjfp1->Open();
    m_dm->qry_xstgjfp2->Open();
    EXPECT_TRUE(m_dm->qry_xstgjfp2->IsEmpty());
    EXPECT_TRUE(m_dm->qry_xstgjfp2->ParamByName("GSDW00").IsNull());
    m_dm->qry_xsvgjfp0->Open();
    EXPECT_EQ(m_dm->qry_xsvgjfp0->ParamByName("DHAO00").AsFloat(), 0.0);
    EXPECT_TRUE(m_dm->qry_xsvgjfp0->IsEmpty());
}

// 1002 shows only A001, while its print view shows two rows; moving the list to 1001 reloads the
// lines for that document.
TEST_P(DataModuleTest, LinesFollowTheCurrentDocumentAndSkipUnknownItems) {
    m_dm->qry_xstgjfp1->Open();
    m_dm->qry_xstgjfp2->Open();
    EXPECT_EQ(texts(m_dm->qry_xstgjfp2, "SPDM00"), (std::vector<std::string>{"A001"}));
    // The item name is joined from the item table, and a line whose item has no row there is left
    // out of the list.
    EXPECT_EQ(m_dm->qry_xstgjfp2SPMC00_1->AsString(), "红塔山");
    m_dm->qry_xstgjfp1->Next();
    EXPECT_EQ(texts(m_dm->qry_xstgjfp2, "SPDM00"), (std::vector<std::string>{"A001", "A002"}));
    // Field and parameter lookups ignore case: both spellings give the same object.
    EXPECT_EQ(m_dm->qry_xstgjfp2->FieldByName("dhao00"), m_dm->qry_xstgjfp2->FieldByName("DHAO00"));
    EXPECT_EQ(&m_dm->qry_xstgjfp2->ParamByName("dhao00"), &m_dm->qry_xstgjfp2->ParamByName("DHAO00"));
}

// Entering edit state succeeds; only the write to the read-only quantity field raises
// EDatabaseError.
TEST_P(DataModuleTest, ReadOnlyLineFieldsRefuseWrites) {
    m_dm->qry_xstgjfp1->Open();
    m_dm->qry_xstgjfp2->Open();
    m_dm->qry_xstgjfp2->Edit();
    try {
        m_dm->qry_xstgjfp2SL0000->SetAsFloat(1);
        FAIL() << "a read-only field took a value";
    } catch (const EDatabaseError& error) {
        EXPECT_EQ(error.Message, "Field 'SL0000' cannot be modified");
    }
}

// Moving the list posts the open edit into the line cache and then drops the cache as the lines
// reload, so on return the price is the stored 12.5 and nothing is pending.
TEST_P(DataModuleTest, MovingToAnotherDocumentDropsTheLineCache) {
    m_dm->qry_xstgjfp1->Open();
    m_dm->qry_xstgjfp2->Open();
    m_dm->qry_xstgjfp1->Next(); // 1001
    m_dm->qry_xstgjfp2->Edit();
    m_dm->qry_xstgjfp2DJIA00->SetAsFloat(99);
    m_dm->qry_xstgjfp1->Prior(); // the pending edit is posted into the cache, then dropped
    m_dm->qry_xstgjfp1->Next();
    EXPECT_FALSE(m_dm->qry_xstgjfp2->UpdatesPending());
    EXPECT_EQ(m_dm->qry_xstgjfp2DJIA00->AsFloat(), 12.5);
}

// Closing the list keeps 1001's two lines; reopening puts the list back on 1002, and the lines
// follow it.
TEST_P(DataModuleTest, ReopeningTheListShowsTheFirstDocumentsLines) {
    m_dm->qry_xstgjfp1->Open();
    m_dm->qry_xstgjfp2->Open();
    m_dm->qry_xstgjfp1->Next();
    m_dm->qry_xstgjfp1->Close();
    EXPECT_EQ(m_dm->qry_xstgjfp2->RecordCount(), 2) << "lines are kept while the list is closed";
    m_dm->qry_xstgjfp1->Open();
    EXPECT_EQ(texts(m_dm->qry_xstgjfp2, "SPDM00"), (std::vector<std::string>{"A001"}));
}

// In 1001 the price of A001 becomes 13 and A002 is deleted, both cached; ApplyUpdates writes them
// and CommitUpdates clears the cache.
TEST_P(DataModuleTest, SavedChangesReachTheDatabase) {
    m_dm->qry_xstgjfp1->Open();
    m_dm->qry_xstgjfp2->Open();
    m_dm->qry_xstgjfp1->Next(); // 1001: A001, A002
    m_dm->qry_xstgjfp2->Edit();
    m_dm->qry_xstgjfp2DJIA00->SetAsFloat(13);
    m_dm->qry_xstgjfp2->Next();
    m_dm->qry_xstgjfp2->Delete();
    m_dm->qry_xstgjfp2->ApplyUpdates();
    m_dm->qry_xstgjfp2->CommitUpdates();
    EXPECT_EQ(
        lookup("SELECT DJIA00 FROM XSTGJFP2 WHERE GSDW00='01' AND DHAO00=1001 AND SPDM00='A001'").AsFloat(),
        13);
    EXPECT_TRUE(
        lookup("SELECT SPDM00 FROM XSTGJFP2 WHERE GSDW00='01' AND DHAO00=1001 AND SPDM00='A002'").IsNull());
    // Two rows remain for number 1001: company 01's A001 and company 02's line, which the delete
    // did not touch because it is keyed by company too.
    EXPECT_EQ(lookup("SELECT COUNT(*) FROM XSTGJFP2 WHERE DHAO00=1001").AsInteger(), 2)
        << "company 02 keeps its line";
}

// After A001 is deleted in the cache, A002 becomes the current row; its edit is posted, and then
// the row is removed directly, so the apply's modify finds no row.
TEST_P(DataModuleTest, ChangeOfALineRemovedMeanwhileFailsAndLeavesEverythingAsItWas) {
    m_dm->qry_xstgjfp1->Open();
    m_dm->qry_xstgjfp2->Open();
    m_dm->qry_xstgjfp1->Next();   // 1001: A001, A002
    m_dm->qry_xstgjfp2->Delete(); // A001 deleted in the cache
    m_dm->qry_xstgjfp2->Edit();   // A002
    m_dm->qry_xstgjfp2DJIA00->SetAsFloat(46);
    m_dm->qry_xstgjfp2->Post();
    Db().Database().ExecSQL("DELETE FROM XSTGJFP2 WHERE GSDW00='01' AND DHAO00=1001 AND SPDM00='A002'");

    ErrorReportRecorder reports;
    // The deletion of A001 has already run when the modify fails, so the whole apply is rolled
    // back, one report is shown and EAbort is thrown.
    EXPECT_THROW(m_dm->qry_xstgjfp2->ApplyUpdates(), EAbort);
    EXPECT_EQ(reports.Messages(), (std::vector<std::string>{
                                      "Couldn't perform the edit because another user changed the record."}));
    EXPECT_TRUE(m_dm->qry_xstgjfp2->UpdatesPending());
    EXPECT_FALSE(
        lookup("SELECT SPDM00 FROM XSTGJFP2 WHERE GSDW00='01' AND DHAO00=1001 AND SPDM00='A001'").IsNull())
        << "the deletion that ran before the failure is rolled back";

    // Cancelling drops both the deletion and the edit, and both lines return.
    m_dm->qry_xstgjfp2->CancelUpdates();
    EXPECT_EQ(texts(m_dm->qry_xstgjfp2, "SPDM00"), (std::vector<std::string>{"A001", "A002"}));
}

// The inserted line stays in the cache only; committing the cache removes it from the set, leaving
// 1002's one line, and the table keeps all 7 lines.
TEST_P(DataModuleTest, NewLinesAreNeverWritten) {
    m_dm->qry_xstgjfp1->Open();
    m_dm->qry_xstgjfp2->Open();
    m_dm->qry_xstgjfp2->Insert();
    m_dm->qry_xstgjfp2DJIA00->SetAsFloat(5);
    m_dm->qry_xstgjfp2->Post();
    m_dm->qry_xstgjfp2->ApplyUpdates();
    m_dm->qry_xstgjfp2->CommitUpdates();
    EXPECT_EQ(lookup("SELECT COUNT(*) FROM XSTGJFP2").AsInteger(), 7);
    EXPECT_EQ(m_dm->qry_xstgjfp2->RecordCount(), 1);
}

// The print view is keyed by company as well as number, so company 02's document 1001 does not
// appear and every row carries "01".
TEST_P(DataModuleTest, PrintViewHoldsTheCurrentDocumentOfItsOwnCompany) {
    m_dm->qry_xstgjfp1->Open();
    m_dm->qry_xstgjfp1->Next(); // company 01, number 1001; company 02 uses the number too
    m_dm->qry_xsvgjfp0->Open();
    EXPECT_EQ(texts(m_dm->qry_xsvgjfp0, "SPDM00"), (std::vector<std::string>{"A001", "A002"}));
    EXPECT_EQ(texts(m_dm->qry_xsvgjfp0, "GSDW00"), (std::vector<std::string>{"01", "01"}));
    m_dm->qry_xsvgjfp0->Close();
    // Unlike the line list, the print view keeps 1002's line whose item is unknown, so it has two
    // rows.
    m_dm->qry_xstgjfp1->First(); // 1002: the line of an unknown item is printed all the same
    m_dm->qry_xsvgjfp0->Open();
    EXPECT_EQ(m_dm->qry_xsvgjfp0->RecordCount(), 2);
}

// The run lambda never sets FLAG, so the second run sends whatever the first run returned in it;
// the log's first entry shows the default "1" and its last entry shows the returned value.
TEST_P(DataModuleTest, AuditFunctionKeepsItsFlagFromRunToRun) {
    TStoredProc* func = m_dm->func_mocuna;
    auto run = [&](int bj) {
        func->ParamByName("BJ").SetAsInteger(bj);
        func->ParamByName("YWGSDM").SetAsString("01");
        func->ParamByName("DH").SetAsString("1001");
        func->ParamByName("SHRY00").SetAsString("A1");
        func->ParamByName("SHRYMC").SetAsString("李四");
        // Only the first run sets a date; the second run keeps whatever the parameter then holds.
        if (bj == 0)
            func->ParamByName("SHRQ00").SetAsDateTime(45357.5); // 2024-03-06 12:00
        func->ExecProc();
    };
    run(0);
    const std::string returned = func->ParamByName("FLAG").AsString();
    EXPECT_FALSE(func->ParamByName("Result").AsString().empty());
    run(1);
    EXPECT_EQ(lookup("SELECT FLAG_IN FROM MOCUNA_LOG ORDER BY LOG_ID").AsString(), "1");
    EXPECT_EQ(lookup("SELECT FLAG_IN FROM MOCUNA_LOG ORDER BY LOG_ID DESC").AsString(), returned);
}

MOCUNA_DATABASE_TEST_SUITE(DataModuleTest);
