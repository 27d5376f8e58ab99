// Writers of one SQLite file in write-ahead logging saving without pause: 8 threads, each with a
// connection of its own, save one row at a time in a write transaction kept open for 0 or 5 ms, as
// the saves and audits of several auditors do. Reports the saves per second, the longest time a
// save took (its wait for the write lock included; a thread's longest, averaged over the threads)
// and the saves that failed ("database is locked" after the whole busy wait; expected: none).
#include "platform/db/DbDrivers.h"
#include "platform/db/TDatabase.h"
#include "platform/db/TransactionScope.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kWriters = 8;

// The file the writers share, made once and removed at exit.
class SharedFile {
public:
    SharedFile()
        : m_path((std::filesystem::temp_directory_path() / ("contention_" + std::to_string(getpid()) + ".db"))
                     .string()) {
        TDatabase database;
        database.SetDriverName(std::string(DbDriverName(DbDialect::SQLite)));
        database.SetConnectionString(m_path);
        database.SetOpenMode(DbOpenMode::CreateIfMissing);
        database.ExecuteScript("PRAGMA journal_mode = WAL;"
                               "CREATE TABLE LINES (N INTEGER PRIMARY KEY, PRICE REAL);"
                               "INSERT INTO LINES VALUES (1, 0);");
    }
    ~SharedFile() {
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(m_path + suffix);
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

void BM_ContendedSqliteSaves(benchmark::State& state) {
    static const SharedFile file;
    const auto hold = std::chrono::milliseconds(state.range(0));
    TDatabase database;
    database.SetDriverName(std::string(DbDriverName(DbDialect::SQLite)));
    database.SetConnectionString(file.Path());
    database.Open();
    double longest = 0;
    int failed = 0;
    for (auto _ : state) {
        const auto began = std::chrono::steady_clock::now();
        try {
            TransactionScope save(database.Connection());
            database.ExecSQL("UPDATE LINES SET PRICE = PRICE + 1 WHERE N = 1");
            std::this_thread::sleep_for(hold);
            save.commit();
        } catch (const std::exception&) {
            ++failed;
        }
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - began;
        longest = std::max(longest, took.count());
    }
    state.counters["saves_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["longest_ms"] = benchmark::Counter(longest, benchmark::Counter::kAvgThreads);
    state.counters["failed"] = failed;
}

BENCHMARK(BM_ContendedSqliteSaves)
    ->Arg(0)
    ->Arg(5)
    ->Threads(kWriters)
    ->MinTime(5)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
