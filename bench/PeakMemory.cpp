// Peak resident memory of showing the window, measured in a process of its own so that earlier
// benchmarks do not raise the mark.
#include "bench/BenchDatabase.h"
#include "bench/BenchWindow.h"
#include "bench/Scenarios.h"
#include "platform/db/DbDrivers.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdio>
#include <optional>

namespace Scenarios {

// Child side: prints the peak resident kB before and after showing the window as two numbers on
// one line, and exits with 1 on an unknown driver name. The database is fetched before the first
// reading, so its generation or opening is already in that value.
int PeakMemoryChild(const char* driver, int documents) {
    const std::optional<DbDialect> dialect = FindDbDialect(driver);
    if (!dialect)
        return 1;
    BenchDatabase& database = BenchDatabase::Get(*dialect, documents);
    const long before = PeakResidentKb();
    BenchWindow window(database, BenchDatabase::ListCompany);
    window.Show();
    std::printf("%ld %ld\n", before, PeakResidentKb());
    return 0;
}

// Parent side: each iteration starts this binary with --peak-memory, waits up to ten minutes and
// parses the two numbers; the counters hold the last iteration's peak and its growth over the peak
// before the window.
void PeakMemory(benchmark::State& state, BenchDatabase& database) {
    long before = 0;
    long after = 0;
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {"--peak-memory", QString::fromUtf8(DbDriverName(database.Driver())),
                     QString::number(state.range(0))});
        if (!child.waitForFinished(600000) || child.exitCode() != 0 ||
            std::sscanf(child.readAllStandardOutput().constData(), "%ld %ld", &before, &after) != 2) {
            state.SkipWithError("the measuring process failed");
            return;
        }
    }
    state.counters["peak_kB"] = static_cast<double>(after);
    state.counters["growth_kB"] = static_cast<double>(after - before);
}

} // namespace Scenarios
