#pragma once
// The same statements as the audit window runs, straight through the sqlite3 or libpq C API: the
// baseline every benchmark compares with. Statements that run often are prepared once.
#include <memory>
#include <string>
#include <vector>

class BenchDatabase;

// One changed line of a document: new price, amount and tax, or its removal.
struct LineChange {
    std::string item;
    bool remove = false;
    double price = 0;
    double amount = 0;
    double tax = 0;
};

class RawClient {
public:
    // A client of its own connection to the database.
    static std::unique_ptr<RawClient> Open(const BenchDatabase& database);
    virtual ~RawClient() = default;

    // Runs the document list of a company and reads up to `rows` rows of it (all for -1); returns
    // the document numbers read.
    virtual std::vector<double> Documents(const std::string& company, int rows) = 0;
    // Reads every line of a document; returns how many there were.
    virtual int Lines(const std::string& company, double number) = 0;
    // Writes the changes of one document's lines in one transaction, each line first read and locked
    // as the save checks it is unchanged, each statement affecting exactly one row.
    virtual void Save(const std::string& company, double number, const std::vector<LineChange>& changes) = 0;
};

// The statements, with $1, $2 ... parameters, which both databases accept.
namespace RawSql {
extern const char* const Documents;
extern const char* const Lines;
extern const char* const Lock;
extern const char* const Modify;
extern const char* const Delete;
} // namespace RawSql
