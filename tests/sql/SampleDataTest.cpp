// The sample data on each driver: the fixed documents with their awkward cases, the generated
// documents in the asked number with their lines, amounts and taxes that add up, audit and
// booking dates in order, and options out of range refused before anything is written.
#include "tests/sql/HostDatabaseTest.h"

#include "platform/rtl/Exceptions.h"
#include "sql/HostDatabase.h"

#include <gtest/gtest.h>

using SampleDataTest = HostSampleTest;
using SampleOptionsTest = HostSchemaTest;

namespace {

// Generated documents are told apart from the fixed ones by number: the tests count every number
// below 9000000 as generated.
const std::string generated = "DHAO00 < 9000000";

} // namespace

TEST_P(SampleDataTest, HoldsTheAskedNumberOfDocumentsAndLines) {
    const int64_t documents = HostSample::FixedDocumentCount + GeneratedDocuments;
    EXPECT_EQ(QueryCount("SELECT COUNT(*) FROM XSTGJFP1"), documents);
    // Each generated document has eight lines, against the fixed documents' own count.
    EXPECT_EQ(QueryCount("SELECT COUNT(*) FROM XSTGJFP2"),
              HostSample::FixedLineCount + 8 * GeneratedDocuments);
    EXPECT_EQ(QueryCount("SELECT COUNT(*) FROM XTTGSSZ0"), 4);
    EXPECT_EQ(QueryCount("SELECT COUNT(*) FROM GSTJYGL1"), HostSample::ItemCount);
    // Every generated document has its eight lines, of eight different items.
    EXPECT_EQ(QueryCount("SELECT COUNT(*) FROM (SELECT GSDW00, DHAO00 FROM XSTGJFP2 WHERE " + generated +
                         " GROUP BY GSDW00, DHAO00 HAVING COUNT(DISTINCT SPDM00) = 8) AS D"),
              GeneratedDocuments);
    // The lowest number of all is the first generated one, and the highest generated is first + 30
    // − 1, so the generated numbers run without a gap.
    EXPECT_EQ(QueryValue("SELECT MIN(DHAO00) FROM XSTGJFP1").AsFloat(), HostSample::FirstGeneratedNumber);
    EXPECT_EQ(QueryValue("SELECT MAX(DHAO00) FROM XSTGJFP1 WHERE " + generated).AsFloat(),
              HostSample::FirstGeneratedNumber + GeneratedDocuments - 1);
}

// The 30 documents make seven groups of four plus two. Seven stay unaudited, which leaves 23
// audited, and the booked numbers 1, 5, …, 29 make eight.
TEST_P(SampleDataTest, GeneratedDocumentsAreAuditedAndBookedInOrder) {
    // Three in four audited, one in four booked as well (numbers 1, 5, 9 ... counted from one).
    EXPECT_EQ(QueryCount("SELECT COUNT(*) FROM XSTGJFP1 WHERE YWRQ00 IS NOT NULL AND " + generated), 23);
    EXPECT_EQ(QueryCount("SELECT COUNT(*) FROM XSTGJFP1 WHERE CWRQ00 IS NOT NULL AND " + generated), 8);
    // No document, fixed or generated, has an auditor without an audit date.
    EXPECT_EQ(QueryCount("SELECT COUNT(*) FROM XSTGJFP1 WHERE YWRQ00 IS NULL AND YWRY00 IS NOT NULL"), 0);
    EXPECT_EQ(QueryCount("SELECT COUNT(*) FROM XSTGJFP1 WHERE CWRQ00 IS NOT NULL AND YWRQ00 IS NULL"), 0);
    // Dates must run creation, then audit, then booking. Comparisons with null are not true in
    // SQL, so unaudited or unbooked rows pass.
    EXPECT_EQ(QueryCount("SELECT COUNT(*) FROM XSTGJFP1 WHERE YWRQ00 < CKRQ00 OR CWRQ00 < YWRQ00"), 0);
    EXPECT_EQ(QueryCount("SELECT COUNT(*) FROM XSTGJFP1 WHERE CKRQ00 IS NULL"), 0);
}

// The amount is price × quantity to within half a cent, and the tax is 17% of it. For example, a
// price of 12.5 × 40 gives 500, with a tax of 85.
TEST_P(SampleDataTest, LineAmountsAndTaxesAddUp) {
    const auto lines = OpenQuery({"SELECT DJIA00, SL0000, JE0000, SE0000 FROM XSTGJFP2"});
    int checked = 0;
    for (lines->First(); !lines->Eof(); lines->Next(), ++checked) {
        const double amount = lines->Fields(0)->AsFloat() * lines->Fields(1)->AsFloat();
        EXPECT_NEAR(lines->Fields(2)->AsFloat(), amount, 0.005);
        EXPECT_NEAR(lines->Fields(3)->AsFloat(), amount / 100 * 17, 0.005);
    }
    // Counting the rows keeps an empty table from passing the loop vacuously.
    EXPECT_EQ(checked, HostSample::FixedLineCount + 8 * GeneratedDocuments);
}

TEST_P(SampleDataTest, KeepsTheAwkwardCases) {
    struct AwkwardCase {
        const char* name;
        std::string countSql;
        NamedValues values;
        int64_t expected;
    };
    // These constants are bound as text parameters, while the numbers are bound as they stand.
    const std::string withoutDocuments(HostSample::WithoutDocuments);
    const std::string withoutRow(HostSample::WithoutCompanyRow);
    const std::string unknownItem(HostSample::UnknownItem);
    const AwkwardCase cases[] = {
        {"a company without documents",
         "SELECT COUNT(*) FROM XSTGJFP1 WHERE GSDW00 = :C",
         {{"C", withoutDocuments}},
         0},
        {"a company without a row",
         "SELECT COUNT(*) FROM XTTGSSZ0 WHERE GSDM00 = :C",
         {{"C", withoutRow}},
         0},
        {"its document", "SELECT COUNT(*) FROM XSTGJFP1 WHERE GSDW00 = :C", {{"C", withoutRow}}, 1},
        {"an item not in the item table",
         "SELECT COUNT(*) FROM GSTJYGL1 WHERE SPDM00 = :I",
         {{"I", unknownItem}},
         0},
        {"its line", "SELECT COUNT(*) FROM XSTGJFP2 WHERE SPDM00 = :I", {{"I", unknownItem}}, 1},
        {"two companies holding one number",
         "SELECT COUNT(DISTINCT GSDW00) FROM XSTGJFP1 WHERE DHAO00 = :N",
         {{"N", HostSample::SharedNumber}},
         2},
        {"two documents of one date",
         "SELECT COUNT(DISTINCT CKRQ00) FROM XSTGJFP1 WHERE GSDW00 = '4301' AND DHAO00 IN (:A, :B)",
         {{"A", HostSample::Unaudited}, {"B", HostSample::Audited}},
         1},
        {"a booked document",
         "SELECT COUNT(*) FROM XSTGJFP1 WHERE GSDW00 = '4301' AND DHAO00 = :N AND CWRQ00 IS NOT NULL",
         {{"N", HostSample::Booked}},
         1},
    };
    for (const AwkwardCase& c : cases)
        EXPECT_EQ(QueryCount(c.countSql, c.values), c.expected) << c.name;
}

// With no generated documents, the 12 lines per document add nothing.
TEST_P(SampleOptionsTest, MakesOnlyTheFixedDocumentsForNone) {
    FillSampleData(Db().Database(), {.documents = 0, .linesPerDocument = 12});
    EXPECT_EQ(QueryCount("SELECT COUNT(*) FROM XSTGJFP1"), HostSample::FixedDocumentCount);
    EXPECT_EQ(QueryCount("SELECT COUNT(*) FROM XSTGJFP2"), HostSample::FixedLineCount);
}

// The upper bound is inclusive: one line for each item is accepted.
TEST_P(SampleOptionsTest, MakesALineForEveryItemAtMost) {
    FillSampleData(Db().Database(), {.documents = 5, .linesPerDocument = HostSample::ItemCount});
    EXPECT_EQ(QueryCount("SELECT COUNT(*) FROM XSTGJFP2 WHERE " + generated), 5 * HostSample::ItemCount);
}

// Each bound is tested one step outside: −1 and the maximum + 1 documents, 0 and ItemCount + 1
// lines.
TEST_P(SampleOptionsTest, RefusesOptionsOutOfRangeBeforeWriting) {
    const SampleDataOptions refused[] = {
        {.documents = -1, .linesPerDocument = 8},
        {.documents = HostSample::MaxGeneratedDocuments + 1, .linesPerDocument = 8},
        {.documents = 5, .linesPerDocument = 0},
        {.documents = 5, .linesPerDocument = HostSample::ItemCount + 1},
    };
    for (const SampleDataOptions& options : refused)
        EXPECT_THROW(FillSampleData(Db().Database(), options), EDatabaseError);
    // Not even a company row was written, so every option is checked before the first write.
    EXPECT_EQ(QueryCount("SELECT COUNT(*) FROM XTTGSSZ0"), 0);
}

// The second fill fails in the engine, leaves no transaction open, and keeps the fixed documents
// plus the first fill's three.
TEST_P(SampleOptionsTest, ASecondFillFailsAndKeepsTheFirst) {
    FillSampleData(Db().Database(), {.documents = 3, .linesPerDocument = 2});
    EXPECT_THROW(FillSampleData(Db().Database(), {.documents = 3, .linesPerDocument = 2}), EDBEngineError);
    EXPECT_FALSE(Db().Database().InTransaction());
    EXPECT_EQ(QueryCount("SELECT COUNT(*) FROM XSTGJFP1"), HostSample::FixedDocumentCount + 3);
    // The temporary tables went with the failed transaction, so a third fill meets the same refusal.
    EXPECT_THROW(FillSampleData(Db().Database(), {.documents = 3, .linesPerDocument = 2}), EDBEngineError);
}

MOCUNA_DATABASE_TEST_SUITE(SampleDataTest);
MOCUNA_DATABASE_TEST_SUITE(SampleOptionsTest);
