/*
 * Builds the sample tables and prepares each test on them. SetUp creates the tables through the
 * driver's own connection and then makes a fresh owner component. Queries from NewQuery and the
 * fields tests declare belong to that owner, so TearDown frees them before the base class closes
 * the database.
 */
#include "tests/db/SampleTables.h"

#include "platform/rtl/Exceptions.h"

// The type of the date column comes from the database helper, so each driver gets its own spelling
// of it.
void CreateSampleTables(TestDatabase& db) {
    db.Exec(
        "CREATE TABLE HEAD (GSDW00 VARCHAR(4), DHAO00 NUMERIC(12), CKRQ00 " + db.DateTimeType() +
        ", BEIZHU VARCHAR(60));"
        "CREATE TABLE LINE (GSDW00 VARCHAR(4), DHAO00 NUMERIC(12), SPDM00 VARCHAR(8), DJIA00 NUMERIC(12,4),"
        " SL0000 NUMERIC(12,2));"
        "INSERT INTO HEAD VALUES ('01', 1, '2024-03-01 00:00:00', 'first');"
        "INSERT INTO HEAD VALUES ('01', 2, '2024-03-02 10:30:00', NULL);"
        "INSERT INTO HEAD VALUES ('01', 3, '2024-03-03 00:00:00', 'no lines');"
        "INSERT INTO HEAD VALUES ('02', 7, '2024-03-04 00:00:00', 'other company');"
        "INSERT INTO LINE VALUES ('01', 1, 'A1', 1.5, 10);"
        "INSERT INTO LINE VALUES ('01', 1, 'A2', 2.25, 4);"
        "INSERT INTO LINE VALUES ('01', 2, 'B1', 3, 1);"
        "INSERT INTO LINE VALUES ('02', 7, 'C1', 9, 9);");
}

// Each line becomes a separate entry of the query's SQL.
TQuery* NewQuery(TComponent* owner, const std::vector<std::string>& lines) {
    auto* query = new TQuery(owner);
    query->SetDatabaseName("kvo");
    for (const std::string& line : lines)
        query->SQL().Add(line);
    return query;
}

void SampleDatabaseTest::SetUp() {
    DatabaseTest::SetUp();
    // If the driver was skipped or the base class failed fatally, no tables or owner are made and
    // SetUpSample is not called.
    if (IsSkipped() || HasFatalFailure())
        return;
    CreateSampleTables(Db());
    owner = std::make_unique<TComponent>();
    SetUpSample();
}

void SampleDatabaseTest::TearDown() {
    // The owned queries go first, while the database they use still exists.
    owner.reset();
    DatabaseTest::TearDown();
}
