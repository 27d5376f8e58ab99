/*
 * Shared setup and helpers for the database tests. HostSchemaTest creates the host schema once the
 * base setup has run without skipping the test, and HostSampleTest then fills generated sample
 * documents into that schema. The helpers open a query with named parameters, read the first field
 * of its first row, build the FUNC_MOCUNA stored procedure with its declared parameters, and turn
 * calendar values into date-times and whole milliseconds.
 */
#include "tests/sql/HostDatabaseTest.h"

#include "data/MocunaParams.h"
#include "sql/HostDatabase.h"

#include <cmath>

void HostSchemaTest::SetUp() {
    DatabaseTest::SetUp();
    if (IsSkipped())
        return;
    CreateHostDatabase(Db().Database());
}

void HostSampleTest::SetUp() {
    HostSchemaTest::SetUp();
    if (IsSkipped())
        return;
    // Each generated document gets eight lines.
    FillSampleData(Db().Database(), {.documents = GeneratedDocuments, .linesPerDocument = 8});
}

std::unique_ptr<TQuery> OpenQuery(const TStrings& sql, const NamedValues& values) {
    auto query = std::make_unique<TQuery>();
    query->SetDatabaseName("kvo");
    query->SQL() = sql;
    for (const auto& [name, value] : values)
        query->ParamByName(name).SetValue(value);
    query->Open();
    return query;
}

Variant QueryValue(const std::string& sql, const NamedValues& values) {
    const auto query = OpenQuery({sql}, values);
    // An empty result answers with a null Variant.
    return query->IsEmpty() ? Variant() : query->Fields(0)->Value();
}

int64_t QueryCount(const std::string& sql, const NamedValues& values) {
    return QueryValue(sql, values).AsInteger();
}

std::unique_ptr<TStoredProc> FuncMocuna() {
    auto proc = std::make_unique<TStoredProc>();
    proc->SetDatabaseName("KVO");
    proc->SetStoredProcName("FUNC_MOCUNA");
    DeclareMocunaParams(proc->Params());
    return proc;
}

// Failed encodings are not checked; the part that failed stays zero.
TDateTime At(int year, int month, int day, int hour, int minute) {
    TDateTime date = 0;
    TDateTime time = 0;
    TryEncodeDate(year, month, day, date);
    TryEncodeTime(hour, minute, 0, 0, time);
    return ComposeDateTime(date, time);
}

int64_t Millis(TDateTime value) {
    // A day has 86,400,000 milliseconds, and llround gives the nearest whole millisecond, so 0.5
    // becomes 43,200,000.
    return std::llround(value * 86400000.0);
}
