// The dataset adapter over a query on a real database: it walks the open query from its first row to
// its end, reads texts, numbers, date-times and nulls by field name, opens a closed query only when
// OpenDataSource is on, never closes it, and feeds a report's data band.
#include "TemplateText.h"
#include "tests/support/LocalizedNumber.h"

#include "platform/db/TQuery.h"
#include "platform/report/TfrDBDataSet.h"
#include "platform/report/TfrReport.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/TestDatabase.h"

#include <QTemporaryFile>

namespace {

// Runs the TfrDBDataSet adapter against a PRINTVIEW table of three rows, which SetUp builds for
// each test database unless the database is skipped. SetUp leaves the query closed and links the
// adapter, named frDBDataSet1, to it with OpenDataSource off, so each test decides whether the
// query is open. The tests walk rows with First, Eof and Next and read fields by name through
// FieldValue. One test also lets a TfrReport find the adapter by its name from a template's data
// band.
class FrDBDataSet : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // When the database is skipped, no table is created and the query and adapter pointers
        // stay null.
        if (IsSkipped())
            return;
        // The date-time column type depends on the driver. Either way, the tests expect CKRQ00 to
        // read as DateTime, or as Null for the NULL row.
        const std::string dateTime = Db().Driver() == TestDriver::SQLite ? "DATE" : "TIMESTAMP";
        // Sorted by SPDM00, the rows are A001, A002 and B003. A002 holds the only NULL date, which
        // the report test expects to print as empty text.
        Db().Exec("CREATE TABLE PRINTVIEW (SPDM00 VARCHAR(8), SL0000 FLOAT, CKRQ00 " + dateTime +
                  ");"
                  "INSERT INTO PRINTVIEW VALUES ('A001', 50, '2003-03-08 00:00:00');"
                  "INSERT INTO PRINTVIEW VALUES ('A002', 12.5, NULL);"
                  "INSERT INTO PRINTVIEW VALUES ('B003', 0.25, '2003-03-09 12:00:00');");
        query = new TQuery(&owner);
        query->SetDatabaseName("kvo");
        query->SQL().Add("SELECT SPDM00, SL0000, CKRQ00 FROM PRINTVIEW ORDER BY SPDM00");
        adapter = new TfrDBDataSet(&owner);
        adapter->SetName("frDBDataSet1");
        adapter->DataSet = query;
        // With OpenDataSource off, the adapter leaves a closed query closed, and the
        // OpenDataSource test starts from exactly this state.
        adapter->OpenDataSource = false;
    }

    TComponent owner;
    TQuery* query = nullptr;
    TfrDBDataSet* adapter = nullptr;
};

} // namespace

TEST_P(FrDBDataSet, WalksTheOpenQueryFromFirstToEnd) {
    query->Open();
    query->Next(); // the walk starts at the first row wherever the query stands
    std::vector<QString> codes;
    std::vector<long double> quantities;
    std::vector<ReportValue::Kind> dates;
    // Field names match without regard to case, so "spdm00" finds SPDM00.
    for (adapter->First(); !adapter->Eof(); adapter->Next()) {
        codes.push_back(adapter->FieldValue("spdm00")->toText(TFormatSettings()));
        quantities.push_back(adapter->FieldValue("SL0000")->toNumber());
        dates.push_back(adapter->FieldValue("CKRQ00")->kind());
    }
    EXPECT_EQ(codes,
              std::vector<QString>({QStringLiteral("A001"), QStringLiteral("A002"), QStringLiteral("B003")}));
    EXPECT_EQ(quantities, std::vector<long double>({50, 12.5, 0.25}));
    EXPECT_EQ(dates, std::vector<ReportValue::Kind>({ReportValue::Kind::DateTime, ReportValue::Kind::Null,
                                                     ReportValue::Kind::DateTime}));
    // A name that is no field gives an empty optional, unlike an existing column whose value is
    // null.
    EXPECT_FALSE(adapter->FieldValue("NO_SUCH_FIELD").has_value());
    // The walk leaves the query open and past its last row.
    EXPECT_TRUE(query->Active());
    EXPECT_TRUE(query->Eof());
    // Bands after the data (the summary) still read the last row.
    EXPECT_EQ(adapter->FieldValue("SPDM00")->toText(TFormatSettings()), QStringLiteral("B003"));
}

// For an empty result, First lands on Eof at once. A real column still gives a value, and that
// value is null rather than absent.
TEST_P(FrDBDataSet, AnEmptyQueryGivesNoRowAndNullFields) {
    query->SQL().Clear();
    query->SQL().Add("SELECT SPDM00, SL0000, CKRQ00 FROM PRINTVIEW WHERE SPDM00 = 'none'");
    query->Open();
    adapter->First();
    EXPECT_TRUE(adapter->Eof());
    ASSERT_TRUE(adapter->FieldValue("SPDM00").has_value());
    EXPECT_TRUE(adapter->FieldValue("SPDM00")->isNull());
}

TEST_P(FrDBDataSet, OpensAClosedQueryOnlyWhenOpenDataSourceIsOn) {
    // With OpenDataSource off, First on the closed query reports Eof and leaves the query closed.
    adapter->First();
    EXPECT_TRUE(adapter->Eof());
    EXPECT_FALSE(query->Active());
    // With the option on, the same First call opens the query and stands on its first row.
    adapter->OpenDataSource = true;
    adapter->First();
    EXPECT_TRUE(query->Active());
    EXPECT_FALSE(adapter->Eof());
}

// The data band names the adapter frDBDataSet1. The quoted field names are escaped twice, once for
// the C++ literal and once inside the template's quoted text.
TEST_P(FrDBDataSet, FeedsTheDataBandOfAReport) {
    query->Open();
    TfrReport report(&owner);
    report.Dataset = adapter;
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write(templateBytes(
        24, QStringLiteral("page\n"
                           "band masterdata height=6 dataset=frDBDataSet1\n"
                           "object text width=100 height=6 text=\"[LINE#] [frDBDataSet1.\\\"SPDM00\\\"] "
                           "[FormatFloat('0.00', frDBDataSet1.\\\"SL0000\\\")] "
                           "[FormatDateTime('yyyy-mm-dd', frDBDataSet1.\\\"CKRQ00\\\")]\"\n")));
    // Closing the file flushes the written bytes before LoadFromFile reads it by name.
    file.close();
    ASSERT_TRUE(report.LoadFromFile(file.fileName().toStdString()));
    ASSERT_TRUE(report.PrepareReport());
    ASSERT_EQ(report.PreparedPages().size(), 1u);
    QStringList texts;
    for (const PageText& text : report.PreparedPages()[0].texts)
        texts.append(text.text);
    // LINE# numbers the rows 1 to 3. The NULL date of A002 formats as empty text, which leaves the
    // trailing space after 12.50.
    EXPECT_EQ(texts, QStringList({Localized(QStringLiteral("1 A001 50.00 2003-03-08")),
                                  Localized(QStringLiteral("2 A002 12.50 ")),
                                  Localized(QStringLiteral("3 B003 0.25 2003-03-09"))}));
    // Preparing the report leaves the query open.
    EXPECT_TRUE(query->Active());
}

MOCUNA_DATABASE_TEST_SUITE(FrDBDataSet);
