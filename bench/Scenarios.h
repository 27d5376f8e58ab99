#pragma once
// The benchmark scenarios: each runs on one bench database, through the audit window and data
// module or through the raw C API of the same database.
#include <benchmark/benchmark.h>

class BenchDatabase;

using Scenario = void (*)(benchmark::State&, BenchDatabase&);

// Seconds per unit of work (a move, a line), shown beside the time of an iteration.
inline benchmark::Counter PerUnit(double units) {
    return benchmark::Counter(units,
                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

namespace Scenarios {
// 1–3 through our window and through the stock window (QTableViews over QSqlQueryModels on Qt's
// own drivers) are WindowScenarios<BenchWindow::OnListCompany> and <PeerWindow::OnListCompany>.
// 1. The window shown on a company until both grids have painted, against the document query
//    (its first screen) and the first document's line query.
void ShowWindowRaw(benchmark::State& state, BenchDatabase& database);
// The database share of 1: the data module opens both queries and reads the first screen.
void OpenQueries(benchmark::State& state, BenchDatabase& database);
// 2. The document grid scrolled to the end page by page and back to the top, against reading the
//    whole list.
void ScrollDocumentsRaw(benchmark::State& state, BenchDatabase& database);
// The document list's last document reached by one Ctrl+End on a fresh window (the whole list read,
// the last document's lines shown), against the same raw read of the whole list.
void LastDocument(benchmark::State& state, BenchDatabase& database);
// 3. 200 moves of the current document by the arrow keys, against 200 runs of the line query.
void MoveDocumentsRaw(benchmark::State& state, BenchDatabase& database);
// The database share of 3: 200 moves in the data module's document list, without the window.
void MoveDocumentsData(benchmark::State& state, BenchDatabase& database);
// 4. Saving state.range(0) changed lines, against the same statements in one transaction.
void SaveLines(benchmark::State& state, BenchDatabase& database);
void SaveLinesRaw(benchmark::State& state, BenchDatabase& database);
// 5. A new price typed into each of 1000 lines and the Enter walk through them.
void EnterWalk(benchmark::State& state, BenchDatabase& database);
// 6. The report of the 1000-line document prepared.
void PrepareReport(benchmark::State& state, BenchDatabase& database);
// 7. The first document of the list audited and its audit withdrawn, each as its command runs it
//    but for the message box: the function called, the list read again (first screen and lines).
void AuditAndWithdraw(benchmark::State& state, BenchDatabase& database);
// Peak memory of a separate process that shows the window once.
void PeakMemory(benchmark::State& state, BenchDatabase& database);
// The body of that process: shows the window and prints VmHWM before and after.
int PeakMemoryChild(const char* driver, int documents);
} // namespace Scenarios
