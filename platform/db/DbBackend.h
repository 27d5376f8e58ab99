#pragma once
// The contract every database driver fulfils: run statements with positional parameters, read
// result rows one at a time, describe result columns, call a stored routine, and keep
// transactions. The data layer above talks to databases only through it; DbDrivers.h opens one.
#include "platform/db/DbTypes.h"
#include "platform/db/Variant.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The SQL dialect a connection speaks, for the few texts that differ between databases.
enum class DbDialect { SQLite, PostgreSQL };

// A result column as the driver describes it.
struct DbColumn {
    std::string name;
    TFieldType type = ftUnknown; // ftUnknown when the driver cannot tell before the first row
    int size = 0;                // declared width of text columns, 0 when unknown
    bool operator==(const DbColumn&) const = default;
};

// One argument of a stored-routine call; outputs are written back into value.
struct DbRoutineArg {
    std::string name;
    TParamType direction = ptInput;
    TFieldType type = ftUnknown;
    Variant value;
};

// A statement and its positional parameters, one of several run together.
struct DbStatement {
    std::string sql;
    std::vector<Variant> params;
};

// An open result set, read forward.
class DbCursor {
public:
    virtual ~DbCursor() = default;
    virtual int columnCount() const = 0;
    virtual DbColumn column(int index) const = 0;
    // Reads the next row into row (one value per column); false at the end.
    virtual bool fetch(std::vector<Variant>& row) = 0;
    // Every remaining row is going to be read: a driver that fetches in batches may fetch the rest
    // in one.
    virtual void willReadAll() {}
};

// One connection to one database.
class DbConnection {
public:
    virtual ~DbConnection() = default;

    virtual DbDialect dialect() const = 0;
    // The driver's positional placeholder for parameter index (counted from 1).
    virtual std::string placeholder(int index) const = 0;
    // Prepares, binds and runs a query; rows are read from the cursor as far as asked.
    virtual std::unique_ptr<DbCursor> open(const std::string& sql, const std::vector<Variant>& params) = 0;
    // Runs a query inside the open transaction and holds the rows it reads against other writers
    // until the transaction ends, so that what it read is still true when the transaction writes.
    virtual std::unique_ptr<DbCursor> openForUpdate(const std::string& sql,
                                                    const std::vector<Variant>& params) = 0;
    // Prepares, binds and runs a statement; returns the count of rows it affected.
    virtual int64_t execute(const std::string& sql, const std::vector<Variant>& params) = 0;

    // Several queries or statements of one piece of work, run in order as openForUpdate or execute
    // runs each, and handed to take in that order with their index: the rows of each query, the
    // count of rows each statement affected. A statement that fails raises its error after those
    // before it were taken; an exception from take ends the run there. What ran of them is the
    // caller's to keep or undo with its transaction. A driver that talks to a server sends them all
    // in one round trip (the server may then run them all); by default they run one after another.
    virtual void openAllForUpdate(const std::vector<DbStatement>& queries,
                                  const std::function<void(size_t, DbCursor&)>& take) {
        for (size_t i = 0; i < queries.size(); ++i)
            take(i, *openForUpdate(queries[i].sql, queries[i].params));
    }
    virtual void executeAll(const std::vector<DbStatement>& statements,
                            const std::function<void(size_t, int64_t)>& take) {
        for (size_t i = 0; i < statements.size(); ++i)
            take(i, execute(statements[i].sql, statements[i].params));
    }
    // Runs a text of several statements without parameters (schema files).
    virtual void executeScript(const std::string& script) = 0;
    // Calls a stored routine with the inputs in args and writes its outputs and result back.
    virtual void callRoutine(const std::string& name, std::vector<DbRoutineArg>& args) = 0;

    virtual bool inTransaction() const = 0;
    virtual void startTransaction() = 0;
    // Starts a transaction that is going to write: where the engine locks the whole database for a
    // writer, it takes that lock now, waiting for another writer, rather than at the first write
    // after a read, where it could no longer wait without risking a deadlock.
    virtual void startWriteTransaction() { startTransaction(); }
    virtual void commit() = 0;
    virtual void rollback() = 0;
    // Savepoints inside the open transaction, by name; the latest of a name is meant.
    virtual void setSavepoint(const std::string& name) = 0;
    virtual void releaseSavepoint(const std::string& name) = 0;
    virtual void rollbackToSavepoint(const std::string& name) = 0;
};
