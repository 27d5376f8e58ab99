#pragma once
// The baseline on PostgreSQL: libpq, the list read through a cursor in batches, the frequent
// statements prepared once on the server.
#include "bench/RawClient.h"

#include <libpq-fe.h>

class RawPostgres : public RawClient {
public:
    explicit RawPostgres(const std::string& conninfo);
    ~RawPostgres() override;

    std::vector<double> Documents(const std::string& company, int rows) override;
    int Lines(const std::string& company, double number) override;
    void Save(const std::string& company, double number, const std::vector<LineChange>& changes) override;

private:
    // Runs a statement (prepared when `name` is given) and hands back its result, throwing on error.
    PGresult* exec(const std::string& sql, const std::vector<std::string>& params = {},
                   const char* name = nullptr);
    void run(const std::string& sql) { PQclear(exec(sql)); }

    PGconn* m_conn = nullptr;
};
