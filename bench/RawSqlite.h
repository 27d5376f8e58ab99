#pragma once
// The baseline on SQLite: the sqlite3 C API, the frequent statements prepared once.
#include "bench/RawClient.h"

struct sqlite3;
struct sqlite3_stmt;

class RawSqlite : public RawClient {
public:
    explicit RawSqlite(const std::string& fileName);
    ~RawSqlite() override;

    std::vector<double> Documents(const std::string& company, int rows) override;
    int Lines(const std::string& company, double number) override;
    void Save(const std::string& company, double number, const std::vector<LineChange>& changes) override;

    // Registers decode(value, search, result, default) on a connection, as the data layer does.
    static void RegisterDecode(sqlite3* db);

private:
    sqlite3_stmt* prepare(const char* sql);
    void exec(const char* sql);
    void run(sqlite3_stmt* statement);

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_lines = nullptr;
    sqlite3_stmt* m_lock = nullptr;
    sqlite3_stmt* m_modify = nullptr;
    sqlite3_stmt* m_delete = nullptr;
};
