/*
 * Drives any ShownWindow through the three window scenarios under Google Benchmark. TimeShow and
 * TimeScroll make a fresh window on every iteration and keep its making and destruction out of the
 * measured part: TimeShow does this with the RoundTripMeter's Pause and Resume, and TimeScroll
 * with the state's own timing pauses. TimeMoves shows one window once and reuses it. After the
 * timed work, each reads the window's counts back, either into counters or to stop the run with
 * SkipWithError when the window did not end where expected.
 */
#include "bench/ViewDrive.h"

#include "bench/RoundTripMeter.h"
#include "bench/Scenarios.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QScrollBar>
#include <QTest>

namespace {

constexpr int kMoves = 200;

// The timed work of 2 and 3 stays a function of its own, never inlined, so that a profiler can collect
// exactly it (valgrind --collect-atstart=no --toggle-collect='*scrollToEndAndBack*').

// Returns the rows the model held at the end.
[[gnu::noinline]] int scrollToEndAndBack(QAbstractItemView* view) {
    QScrollBar* bar = view->verticalScrollBar();
    QAbstractItemModel* model = view->model();
    // Loops until the bar is at its end and the model has nothing left to fetch; a fetch at the
    // bar's end adds rows, which raises the maximum so that paging can go on.
    while (bar->value() < bar->maximum() || model->canFetchMore({})) {
        if (bar->value() == bar->maximum())
            model->fetchMore({}); // what the view does when the bar reaches its end
        else
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        // Lets the view lay out new rows and update the bar before the loop condition reads it
        // again.
        QCoreApplication::processEvents();
    }
    // Counted before going back up, so TimeScroll can tell whether the way back made the list read
    // rows again.
    const int held = model->rowCount();
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    QCoreApplication::processEvents();
    view->grab();
    return held;
}

[[gnu::noinline]] void pressArrows(QAbstractItemView* view, bool down) {
    for (int press = 0; press < kMoves; ++press) {
        QTest::keyClick(view, down ? Qt::Key_Down : Qt::Key_Up);
        QCoreApplication::processEvents();
    }
}

} // namespace

void TimeShow(benchmark::State& state, BenchDatabase& database, WindowMaker make) {
    int documentRows = 0;
    int lines = 0;
    RoundTripMeter trips(state, database);
    for (auto _ : state) {
        trips.Pause();
        std::unique_ptr<ShownWindow> window = make(database);
        trips.Resume();
        window->Show();
        trips.Pause();
        documentRows = window->DocumentsRead();
        lines = window->LineCount();
        window.reset();
        trips.Resume();
    }
    trips.Report(1);
    state.counters["document_rows"] = documentRows;
    state.counters["lines"] = lines;
}

void TimeScroll(benchmark::State& state, BenchDatabase& database, WindowMaker make) {
    int held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<ShownWindow> window = make(database);
        window->Show();
        state.ResumeTiming();
        held = scrollToEndAndBack(window->DocumentView());
        state.PauseTiming();
        // The window must have read exactly the rows scrolled through and still be on row 0.
        if (window->DocumentsRead() != held || window->CurrentDocument() != 0)
            state.SkipWithError("the list was read again or moved on the way back to the top");
        window.reset();
        state.ResumeTiming();
    }
    state.counters["rows_held"] = held;
}

void TimeMoves(benchmark::State& state, BenchDatabase& database, WindowMaker make) {
    std::unique_ptr<ShownWindow> window = make(database);
    window->Show();
    bool down = true;
    RoundTripMeter trips(state, database);
    for (auto _ : state) {
        const int start = window->CurrentDocument();
        pressArrows(window->DocumentView(), down);
        if (window->CurrentDocument() != start + (down ? kMoves : -kMoves) || window->LineCount() == 0)
            state.SkipWithError("the arrow keys did not move the current document");
        // Alternating makes each pair of iterations a round trip, so the window never runs out of
        // rows; the check needs kMoves rows past the starting one.
        down = !down;
    }
    trips.Report(kMoves);
    state.counters["per_move"] = PerUnit(kMoves);
}
