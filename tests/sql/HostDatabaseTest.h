#pragma once
// Fixtures for the host database tests: a database on each driver with the schema and, for most
// tests, the sample data; and short ways to read it back through the data-access layer.
#include "platform/db/TField.h"
#include "platform/db/TQuery.h"
#include "platform/db/TStoredProc.h"
#include "tests/support/TestDatabase.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// A database with the host schema (CreateHostDatabase) and nothing in it.
class HostSchemaTest : public DatabaseTest {
protected:
    void SetUp() override;
};

// The host schema with the sample data: the fixed documents and GeneratedDocuments more.
class HostSampleTest : public HostSchemaTest {
public:
    static constexpr int64_t GeneratedDocuments = 30;

protected:
    void SetUp() override;
};

// Parameter values by name, for the queries of a test.
using NamedValues = std::vector<std::pair<std::string, Variant>>;

// The query, opened on "kvo" with the values bound by name.
std::unique_ptr<TQuery> OpenQuery(const TStrings& sql, const NamedValues& values = {});
// The first column of the first row, null when there is no row.
Variant QueryValue(const std::string& sql, const NamedValues& values = {});
int64_t QueryCount(const std::string& sql, const NamedValues& values = {});
// func_mocuna as the data module declares it: its parameter list, FLAG "1", database "KVO".
std::unique_ptr<TStoredProc> FuncMocuna();
// A date and time of day.
TDateTime At(int year, int month, int day, int hour = 0, int minute = 0);
// A date-time counted in whole milliseconds, to compare values that went through a database.
int64_t Millis(TDateTime value);
