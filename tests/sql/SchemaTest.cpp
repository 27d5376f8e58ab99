// The host schema loads on each driver in one transaction, and the library's own statements (the
// document list, the lines, the print view as the data module declares it, the line update) read
// and write it as the data module expects: column names, kinds, joins and order.
#include "tests/sql/HostDatabaseTest.h"

#include "data/mocuna_dm.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Text.h"
#include "sql/HostDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const TStrings documentList{
    "SELECT A.GSDW00,A.DHAO00,A.CKRQ00,A.CKRY00,A.CKRYMC,A.YWRQ00,A.YWRY00,A.YWRYMC,",
    "A.CWRQ00,A.CWRY00,A.DWDM00,A.DWMC00,decode(A.GJBJ00,'ZM','专卖','购进') GJBJ00,A.FPHAO0,A.ZZSL00,",
    "A.PZNY00,A.PZH000,A.BEIZHU,B.GSJC00 YWGSMC,B.ZBDM00 ",
    "FROM XSTGJFP1 A,XTTGSSZ0 B",
    "WHERE A.GSDW00=B.GSDM00 ",
    "AND A.GSDW00=:GSDM",
    "ORDER BY A.CKRQ00 DESC,B.ZBDM00,A.DHAO00 DESC"};

const TStrings documentLines{
    "SELECT A.GSDW00,A.DHAO00,A.SPDM00,A.SPMC00,A.DJIA00,A.SL0000,A.JE0000,A.SE0000,B.SPMC00  ",
    "FROM XSTGJFP2 A,GSTJYGL1 B", "WHERE A.GSDW00=:GSDW00 AND A.DHAO00=:DHAO00 AND A.SPDM00=B.SPDM00",
    "ORDER BY A.SPDM00"};

const TStrings lineUpdate{
    "update XSTGJFP2",       "set",   "  DJIA00 = :DJIA00,",        "  JE0000 = :JE0000,",
    "  SE0000 = :SE0000",    "where", "  GSDW00 = :OLD_GSDW00 and", "  DHAO00 = :OLD_DHAO00 and",
    "  SPDM00 = :OLD_SPDM00"};

// Each column a record of the document list carries, in order, with the kind its field declares.
const std::vector<std::pair<std::string, TFieldType>> documentColumns{
    {"GSDW00", ftString},   {"DHAO00", ftFloat},    {"CKRQ00", ftDateTime}, {"CKRY00", ftString},
    {"CKRYMC", ftString},   {"YWRQ00", ftDateTime}, {"YWRY00", ftString},   {"YWRYMC", ftString},
    {"CWRQ00", ftDateTime}, {"CWRY00", ftString},   {"DWDM00", ftString},   {"DWMC00", ftString},
    {"GJBJ00", ftString},   {"FPHAO0", ftString},   {"ZZSL00", ftFloat},    {"PZNY00", ftString},
    {"PZH000", ftFloat},    {"BEIZHU", ftString},   {"YWGSMC", ftString},   {"ZBDM00", ftString}};

// The print view's statement as the data module runs it.
TStrings printView() {
    const Tdm module(nullptr);
    return module.qry_xsvgjfp0->SQL();
}

std::vector<double> numbers(TQuery& query) {
    std::vector<double> result;
    for (query.First(); !query.Eof(); query.Next())
        result.push_back(query.FieldByName("DHAO00")->AsFloat());
    return result;
}

} // namespace

using SchemaTest = HostSchemaTest;
using EmptyDatabaseTest = DatabaseTest;
using SampleQueryTest = HostSampleTest;

TEST_P(SchemaTest, CreatesEmptyTablesTheDocumentListCanRead) {
    for (const char* table : {"XSTGJFP1", "XSTGJFP2", "XTTGSSZ0", "GSTJYGL1", "MOCUNA_LOG"})
        EXPECT_EQ(QueryCount(std::string("SELECT COUNT(*) FROM ") + table), 0) << table;
    EXPECT_EQ(QueryCount("SELECT COUNT(*) FROM MOCUNA_OUTCOME"), 11);
    const auto list = OpenQuery(documentList, {{"GSDM", "4301"}});
    EXPECT_TRUE(list->IsEmpty());
    ASSERT_EQ(list->FieldCount(), static_cast<int>(documentColumns.size()));
    for (size_t i = 0; i < documentColumns.size(); ++i)
        EXPECT_NE(list->FindField(documentColumns[i].first), nullptr) << documentColumns[i].first;
}

TEST_P(EmptyDatabaseTest, AFailedCreationLeavesNothingHalfMade) {
    // The audit trail comes late in the schema; when it exists already, the tables made before it
    // are taken back with the failed transaction.
    Db().Exec("CREATE TABLE MOCUNA_LOG (LOG_ID INTEGER)");
    EXPECT_THROW(CreateHostDatabase(Db().Database()), EDBEngineError);
    EXPECT_FALSE(Db().Database().InTransaction());
    EXPECT_THROW(QueryCount("SELECT COUNT(*) FROM XSTGJFP1"), EDBEngineError);
    EXPECT_EQ(QueryCount("SELECT COUNT(*) FROM MOCUNA_LOG"), 0);
}

TEST_P(EmptyDatabaseTest, TheDriverNameMayBeWrittenInAnyCase) {
    // The driver's name picks the schema's dialect as it picks the driver: without regard to case.
    Db().Database().Close();
    Db().Database().SetDriverName(Db().Driver() == TestDriver::SQLite ? "SQLite" : "POSTGRES");
    CreateHostDatabase(Db().Database());
    EXPECT_EQ(QueryCount("SELECT COUNT(*) FROM MOCUNA_OUTCOME"), 11);
}

TEST(HostDatabase, RefusesAnUnknownDriver) {
    TDatabase database;
    database.SetDriverName("oracle");
    EXPECT_THROW(CreateHostDatabase(database), EDatabaseError);
    EXPECT_THROW(FillSampleData(database), EDatabaseError);
}

TEST_P(SampleQueryTest, DocumentListGivesTheFieldsTheirKinds) {
    const auto list = OpenQuery(documentList, {{"GSDM", "4301"}});
    ASSERT_FALSE(list->IsEmpty());
    for (size_t i = 0; i < documentColumns.size(); ++i) {
        const TField* field = list->Fields(static_cast<int>(i));
        EXPECT_TRUE(SameText(field->FieldName(), documentColumns[i].first)) << field->FieldName();
        EXPECT_EQ(field->DataType(), documentColumns[i].second) << field->FieldName();
    }
}

TEST_P(SampleQueryTest, DocumentListOrdersByDateThenNumberAndReadsThePurchaseKind) {
    const auto list = OpenQuery(documentList, {{"GSDM", "4301"}});
    const std::vector<double> expected{HostSample::Unaudited, HostSample::Audited, HostSample::SharedNumber,
                                       HostSample::Booked, HostSample::WithUnknownItem};
    const std::vector<double> all = numbers(*list);
    ASSERT_GE(all.size(), expected.size());
    EXPECT_EQ(std::vector<double>(all.begin(), all.begin() + 5), expected);
    EXPECT_EQ(all.size(), 5u + HostSampleTest::GeneratedDocuments / 3);

    const std::vector<std::string> kinds{"专卖", "购进", "专卖", "购进", "购进"}; // ZM, GJ, ZM, null, empty
    list->First();
    for (const std::string& kind : kinds) {
        EXPECT_EQ(list->FieldByName("GJBJ00")->AsString(), kind);
        EXPECT_EQ(list->FieldByName("YWGSMC")->AsString(), "长沙市烟草公司");
        list->Next();
    }
}

TEST_P(SampleQueryTest, DocumentListLeavesOutCompaniesWithoutRowsOrDocuments) {
    EXPECT_TRUE(OpenQuery(documentList, {{"GSDM", std::string(HostSample::WithoutDocuments)}})->IsEmpty());
    EXPECT_TRUE(OpenQuery(documentList, {{"GSDM", std::string(HostSample::WithoutCompanyRow)}})->IsEmpty());
    EXPECT_TRUE(OpenQuery(documentList, {{"GSDM", ""}})->IsEmpty());
}

TEST_P(SampleQueryTest, LinesJoinTheItemTableInItemOrder) {
    const auto lines =
        OpenQuery(documentLines, {{"GSDW00", "4301"}, {"DHAO00", HostSample::WithUnknownItem}});
    std::vector<std::string> items;
    for (lines->First(); !lines->Eof(); lines->Next())
        items.push_back(lines->FieldByName("SPDM00")->AsString());
    EXPECT_EQ(items, (std::vector<std::string>{"10010004", "10010007"}));
    ASSERT_EQ(lines->FieldCount(), 9);
    lines->First();
    EXPECT_EQ(lines->Fields(3)->AsString(), "白沙(精品)");
    EXPECT_EQ(lines->Fields(8)->AsString(), "白沙(精品)");
    EXPECT_DOUBLE_EQ(lines->FieldByName("JE0000")->AsFloat(), 3400.0);
}

TEST_P(SampleQueryTest, PrintViewHoldsTheLinesOfOneDocumentOfOneCompany) {
    const TStrings sql = printView();
    const auto lines = [&](const std::string& company, double number) {
        std::vector<std::string> items;
        const auto view = OpenQuery(sql, {{"GSDW00", company}, {"DHAO00", number}});
        for (view->First(); !view->Eof(); view->Next()) {
            EXPECT_EQ(view->FieldByName("GSDW00")->AsString(), company);
            items.push_back(view->FieldByName("SPDM00")->AsString());
        }
        std::sort(items.begin(), items.end());
        return items;
    };
    // Two companies hold 9000001: each prints its own lines under its own header.
    EXPECT_EQ(lines("4301", HostSample::SharedNumber),
              (std::vector<std::string>{"10010001", "10010005", "10010011"}));
    EXPECT_EQ(lines("4302", HostSample::SharedNumber), (std::vector<std::string>{"10010003", "10010008"}));
    // The unknown item is printed although the line grid does not show it.
    EXPECT_EQ(lines("4301", HostSample::WithUnknownItem),
              (std::vector<std::string>{"10010004", "10010007", "10019999"}));
    // A header without a company row prints nothing; nor does a number of another company.
    EXPECT_TRUE(lines(std::string(HostSample::WithoutCompanyRow), HostSample::OfUnknownCompany).empty());
    EXPECT_TRUE(lines("4302", HostSample::WithUnknownItem).empty());
    EXPECT_TRUE(lines("", 0.0).empty());
}

TEST_P(SampleQueryTest, LineUpdateFindsExactlyOneLine) {
    TParams params;
    params.CreateParam(ftFloat, "DJIA00").SetAsFloat(12.5);
    params.CreateParam(ftFloat, "JE0000").SetAsFloat(500);
    params.CreateParam(ftFloat, "SE0000").SetAsFloat(85);
    params.CreateParam(ftString, "OLD_GSDW00").SetAsString("4302");
    params.CreateParam(ftFloat, "OLD_DHAO00").SetAsFloat(HostSample::SharedNumber);
    params.CreateParam(ftString, "OLD_SPDM00").SetAsString("10010003");
    EXPECT_EQ(Db().Database().ExecSQL(lineUpdate.Text(), params), 1);
    EXPECT_DOUBLE_EQ(QueryValue("SELECT DJIA00 FROM XSTGJFP2 WHERE GSDW00 = '4302' AND DHAO00 = 9000001 AND "
                                "SPDM00 = '10010003'")
                         .AsFloat(),
                     12.5);
    EXPECT_DOUBLE_EQ(
        QueryValue("SELECT DJIA00 FROM XSTGJFP2 WHERE GSDW00 = '4301' AND SPDM00 = '10010001' AND "
                   "DHAO00 = 9000001")
            .AsFloat(),
        380.0);
}

TEST_P(SampleQueryTest, LineWithoutCompanyNumberOrItemIsRefused) {
    // The update object's insert statement names none of the key columns; the database refuses
    // such a line instead of keeping a line that belongs to no document.
    TParams params;
    params.CreateParam(ftFloat, "DJIA00").SetAsFloat(1);
    params.CreateParam(ftFloat, "JE0000").SetAsFloat(1);
    params.CreateParam(ftFloat, "SE0000").SetAsFloat(0.17);
    EXPECT_THROW(Db().Database().ExecSQL("insert into XSTGJFP2\r\n  (DJIA00, JE0000, SE0000)\r\nvalues\r\n  "
                                         "(:DJIA00, :JE0000, :SE0000)\r\n",
                                         params),
                 EDBEngineError);
}

MOCUNA_DATABASE_TEST_SUITE(SchemaTest);
MOCUNA_DATABASE_TEST_SUITE(EmptyDatabaseTest);
MOCUNA_DATABASE_TEST_SUITE(SampleQueryTest);
