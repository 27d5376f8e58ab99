// The benchmark binary: every scenario on SQLite and, when MOCUNA_TEST_PG names a server, on
// PostgreSQL, at the document counts in MOCUNA_BENCH_SIZES (default 1000,10000,100000,1000000).
// With "--peak-memory DRIVER DOCUMENTS" it is instead the process that measures peak memory.
#include "bench/BenchDatabase.h"
#include "bench/BenchWindow.h"
#include "bench/PeerWindow.h"
#include "bench/Scenarios.h"
#include "bench/ViewDrive.h"
#include "platform/db/DbDrivers.h"

#include <QApplication>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Comma-separated document counts; std::stoi throws on a non-numeric entry, and a variable that is
// set but empty yields no sizes at all.
std::vector<int> sizes() {
    const char* listed = std::getenv("MOCUNA_BENCH_SIZES");
    std::istringstream text(listed ? listed : "1000,10000,100000,1000000");
    std::vector<int> result;
    for (std::string size; std::getline(text, size, ',');)
        result.push_back(std::stoi(size));
    return result;
}

// Registers one benchmark per available driver, named name/driver; BenchDatabase::Get runs before
// the scenario is called, so generating or opening the database at that size stays outside the
// timed loop.
void registerScenario(const char* name, Scenario scenario, const std::vector<int64_t>& extra = {}) {
    for (DbDialect driver : {DbDialect::SQLite, DbDialect::PostgreSQL}) {
        if (!BenchDatabase::Available(driver))
            continue;
        auto* benchmark = benchmark::RegisterBenchmark(
            (std::string(name) + "/" + std::string(DbDriverName(driver))).c_str(),
            [scenario, driver](benchmark::State& state) {
                scenario(state, BenchDatabase::Get(driver, static_cast<int>(state.range(0))));
            });
        // Wall-clock time is reported, so time spent waiting on the server or the relay counts.
        benchmark->Unit(benchmark::kMillisecond)->UseRealTime();
        // With extra values each size runs once per value: sizes {1000, 10000} and extra {1, 10}
        // give (1000, 1), (1000, 10), (10000, 1), (10000, 10), and range(1) holds the value.
        for (int size : sizes()) {
            if (extra.empty())
                benchmark->Arg(size);
            for (int64_t value : extra)
                benchmark->Args({size, value});
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform lets windows show and paint without a display, unless the caller
    // already chose a platform.
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The peak-memory child is handled before benchmark::Initialize, so its arguments never reach
    // the benchmark flag parser; PeakMemory starts this same binary in that form.
    if (argc == 4 && std::strcmp(argv[1], "--peak-memory") == 0)
        return Scenarios::PeakMemoryChild(argv[2], std::atoi(argv[3]));
    benchmark::Initialize(&argc, argv);
    using Ours = WindowScenarios<BenchWindow::OnListCompany>;
    using Peer = WindowScenarios<PeerWindow::OnListCompany>;
    registerScenario("S1_ShowWindow", Ours::Show);
    registerScenario("S1_OpenQueries", Scenarios::OpenQueries);
    registerScenario("S1_ShowWindow_Raw", Scenarios::ShowWindowRaw);
    registerScenario("S1_ShowWindow_QtPeer", Peer::Show);
    registerScenario("S1_PeakMemory", Scenarios::PeakMemory);
    registerScenario("S2_ScrollDocuments", Ours::Scroll);
    registerScenario("S2_ScrollDocuments_Raw", Scenarios::ScrollDocumentsRaw);
    registerScenario("S2_ScrollDocuments_QtPeer", Peer::Scroll);
    registerScenario("S2_LastDocument", Scenarios::LastDocument);
    registerScenario("S3_MoveDocuments", Ours::Moves);
    registerScenario("S3_MoveDocuments_Data", Scenarios::MoveDocumentsData);
    registerScenario("S3_MoveDocuments_Raw", Scenarios::MoveDocumentsRaw);
    registerScenario("S3_MoveDocuments_QtPeer", Peer::Moves);
    registerScenario("S4_SaveLines", Scenarios::SaveLines, {1, 10, 100, 1000});
    registerScenario("S4_SaveLines_Raw", Scenarios::SaveLinesRaw, {1, 10, 100, 1000});
    registerScenario("S5_EnterWalk", Scenarios::EnterWalk);
    registerScenario("S6_PrepareReport", Scenarios::PrepareReport);
    registerScenario("S7_AuditAndWithdraw", Scenarios::AuditAndWithdraw);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
