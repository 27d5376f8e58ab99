#pragma once
// The host's database for the audit library: tables, decode and FUNC_MOCUNA on SQLite or
// PostgreSQL, and sample documents for trying the library out and for tests and benchmarks.
#include <cstdint>
#include <string_view>

class TDatabase;

// Creates the tables, indexes, the audit trail and FUNC_MOCUNA (and decode on PostgreSQL) in an
// empty database, all in one transaction; the driver of the database picks the dialect. A SQLite
// file is first set to write-ahead logging, unless the caller holds a transaction (the mode cannot
// change inside one).
// FUNC_MOCUNA answers FLAG '0' when it audited or withdrew, '1' when it refused, with the reason
// in its result text; every call is written to MOCUNA_LOG.
void CreateHostDatabase(TDatabase& database);

// How much the generator makes besides the fixed documents.
struct SampleDataOptions {
    int64_t documents = 200;  // generated documents: 0 to HostSample::MaxGeneratedDocuments
    int linesPerDocument = 8; // 1 to HostSample::ItemCount: one line per item
};

// Fills a database made by CreateHostDatabase with companies, items and documents, in one
// transaction. Raises EDatabaseError for options out of range.
void FillSampleData(TDatabase& database, const SampleDataOptions& options = {});

// What the sample data holds, for the tests and the sample host.
namespace HostSample {
// Companies 4301, 4302 and 4303 hold documents; 4309 holds none; 4388 has documents but no company row.
inline constexpr std::string_view WithoutDocuments = "4309";
inline constexpr std::string_view WithoutCompanyRow = "4388";
// Items 10010001 to 10010012; 10019999 appears on a line but not in the item table.
inline constexpr int ItemCount = 12;
inline constexpr std::string_view UnknownItem = "10019999";
// Fixed documents of 4301, newest first: 9000003 and 9000002 share date and time; 9000003 is not
// audited, 9000002 audited; 9000001 exists in 4302 too; 9000004 is audited and booked; 9000005
// has the unknown item and an empty purchase kind. 9000006 belongs to 4388.
inline constexpr double Unaudited = 9000003;
inline constexpr double Audited = 9000002;
inline constexpr double SharedNumber = 9000001;
inline constexpr double Booked = 9000004;
inline constexpr double WithUnknownItem = 9000005;
inline constexpr double OfUnknownCompany = 9000006;
inline constexpr int FixedDocumentCount = 7;
inline constexpr int FixedLineCount = 23;
// Generated documents are numbered from here, companies 4301 to 4303 in turn, older than the fixed ones.
inline constexpr int64_t FirstGeneratedNumber = 1000001;
// More would reach the numbers of the fixed documents.
inline constexpr int64_t MaxGeneratedDocuments = 7000000;
} // namespace HostSample
