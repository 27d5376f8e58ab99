#pragma once
// Scenarios 1–3 on any shown window, so that ours and the stock window are driven alike.
#include "bench/ShownWindow.h"

#include <benchmark/benchmark.h>

#include <memory>

class BenchDatabase;

// Makes a window on the list company of the database; shows nothing yet.
using WindowMaker = std::unique_ptr<ShownWindow> (*)(BenchDatabase& database);

// 1. Windows made afresh, each shown until painted.
void TimeShow(benchmark::State& state, BenchDatabase& database, WindowMaker make);
// 2. A fresh window's document list paged down to its last row (events processed after each page;
//    where the bar ends before the rows do, the model fetches as the view would), then back to the top
//    and rendered.
void TimeScroll(benchmark::State& state, BenchDatabase& database, WindowMaker make);
// 3. 200 Down (then Up) key presses on the document list, events processed after each.
void TimeMoves(benchmark::State& state, BenchDatabase& database, WindowMaker make);

// The three as scenarios of one kind of window.
template <WindowMaker make> struct WindowScenarios {
    static void Show(benchmark::State& state, BenchDatabase& database) { TimeShow(state, database, make); }
    static void Scroll(benchmark::State& state, BenchDatabase& database) {
        TimeScroll(state, database, make);
    }
    static void Moves(benchmark::State& state, BenchDatabase& database) { TimeMoves(state, database, make); }
};
