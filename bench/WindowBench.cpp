// Scenarios through the main audit window with real widgets and key events, and their raw
// counterparts.
#include "bench/BenchDatabase.h"
#include "bench/BenchWindow.h"
#include "bench/RawClient.h"
#include "bench/RoundTripMeter.h"
#include "bench/Scenarios.h"
#include "data/mocuna_dm.h"
#include "platform/db/TQuery.h"
#include "platform/forms/TSpeedButton.h"
#include "platform/grid/TdxDBGrid.h"
#include "platform/grid/TdxDBGridCurrencyColumn.h"
#include "platform/report/TfrReport.h"
#include "platform/report/TfrVariables.h"
#include "workspace/mocuna_main.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace {

// The raw move scenario reads kMoves + 1 document numbers, so each of its reads stands for one
// arrow press.
constexpr int kMoves = 200;
constexpr int kPriceColumn = 2;

} // namespace

namespace Scenarios {

void ShowWindowRaw(benchmark::State& state, BenchDatabase& database) {
    auto raw = RawClient::Open(database);
    // The same screenful the window's first paint fetched.
    int documentRows = 0;
    {
        // Made once, outside the timed loop, only to learn how many document rows its first paint
        // fetched; the block destroys it before timing starts.
        BenchWindow window(database, BenchDatabase::ListCompany);
        window.Show();
        documentRows = window.Dm()->qry_xstgjfp1->FetchedCount();
    }
    int lines = 0;
    RoundTripMeter trips(state, database);
    for (auto _ : state) {
        // Reads that many documents, then the first one's lines: the same screenful and current
        // document the window shows.
        const std::vector<double> numbers = raw->Documents(BenchDatabase::ListCompany, documentRows);
        lines = raw->Lines(BenchDatabase::ListCompany, numbers.front());
    }
    trips.Report(1);
    state.counters["document_rows"] = documentRows;
    state.counters["lines"] = lines;
}

void ScrollDocumentsRaw(benchmark::State& state, BenchDatabase& database) {
    auto raw = RawClient::Open(database);
    size_t rows = 0;
    for (auto _ : state)
        rows = raw->Documents(BenchDatabase::ListCompany, -1).size();
    state.counters["rows_held"] = static_cast<double>(rows);
}

void LastDocument(benchmark::State& state, BenchDatabase& database) {
    int held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<BenchWindow>(database, BenchDatabase::ListCompany);
        window->Show();
        state.ResumeTiming();
        // One Ctrl+End, with its events processed, is the whole timed work; the check then needs
        // every row fetched and the current row on the last.
        QTest::keyClick(window->DocumentView(), Qt::Key_End, Qt::ControlModifier);
        QCoreApplication::processEvents();
        state.PauseTiming();
        held = window->DocumentsRead();
        if (!window->Dm()->qry_xstgjfp1->AllFetched() || window->CurrentDocument() != held - 1)
            state.SkipWithError("one Ctrl+End did not reach the last document");
        window.reset();
        state.ResumeTiming();
    }
    state.counters["rows_held"] = held;
}

void MoveDocumentsRaw(benchmark::State& state, BenchDatabase& database) {
    auto raw = RawClient::Open(database);
    // The loop below starts at entry 1, because entry 0 is the document a window would already be
    // on; the 200 reads then follow the window scenario's 200 Down presses.
    const std::vector<double> numbers = raw->Documents(BenchDatabase::ListCompany, kMoves + 1);
    RoundTripMeter trips(state, database);
    for (auto _ : state)
        for (int move = 1; move <= kMoves; ++move)
            benchmark::DoNotOptimize(raw->Lines(BenchDatabase::ListCompany, numbers[move]));
    trips.Report(kMoves);
    state.counters["per_move"] = PerUnit(kMoves);
}

void EnterWalk(benchmark::State& state, BenchDatabase& database) {
    BenchWindow window(database, BenchDatabase::BigCompany);
    window.Show();
    Tfm_main* form = window.Window();
    // The window is shown once and kept across iterations; the click on sb_edit and the focus on
    // the price column set where the walk starts.
    QTest::mouseClick(form->sb_edit, Qt::LeftButton);
    TdxDBGrid* grid = form->dbg_xstgjfp2;
    grid->setFocus();
    grid->SetFocusedColumn(kPriceColumn);
    TQuery* lines = window.Dm()->qry_xstgjfp2;
    for (auto _ : state) {
        for (int line = 0; line < BenchDatabase::BigDocumentLines; ++line) {
            // For each line, the walk opens the in-place editor, replaces its text with 12.5, then
            // presses Return three times.
            grid->ShowEditor();
            QLineEdit* editor = grid->InplaceEditor();
            editor->selectAll();
            QTest::keyClicks(editor, "12.5");
            // Price to amount (recalculating), amount to tax, tax to the next line's price.
            for (int step = 0; step < 3; ++step) {
                // A Return may close the editor, so each press goes to the editor while one is
                // open and otherwise to the grid.
                QWidget* target = grid->InplaceEditor() ? static_cast<QWidget*>(grid->InplaceEditor()) : grid;
                QTest::keyClick(target, Qt::Key_Return);
            }
        }
        // After BigDocumentLines lines, the walk should be back on the first line with edits still
        // cached; nothing here saves, so each iteration edits the same lines.
        if (lines->RecordIndex() != 0 || !lines->UpdatesPending())
            state.SkipWithError("the walk did not go round the document");
    }
    state.counters["per_line"] = PerUnit(BenchDatabase::BigDocumentLines);
}

void PrepareReport(benchmark::State& state, BenchDatabase& database) {
    BenchWindow window(database, BenchDatabase::BigCompany);
    window.Show();
    Tfm_main* form = window.Window();
    size_t pages = 0;
    for (auto _ : state) {
        // What the print command does before the preview.
        window.Dm()->qry_xsvgjfp0->Close();
        // Reopening reruns the print query, whose BeforeOpen takes the current document's number
        // and company.
        window.Dm()->qry_xsvgjfp0->Open();
        if (!form->frReport1->LoadFromFile(MOCUNA_TEMPLATE)) {
            state.SkipWithError("no report template");
            // Leaves the loop at once, since nothing further can be prepared without a template.
            break;
        }
        // The grid's footer sum of the quantity column feeds the two quantity variables, and the
        // amount footer feeds JE.
        const long double quantity = form->dbg_xstgjfp2->SummaryFooterValue(form->dbg_xstgjfp2SL0000);
        frVariables().SetValue("SL_JIAN", static_cast<double>(quantity / 50));
        frVariables().SetValue("SL_TIAO", static_cast<double>(quantity));
        frVariables().SetValue(
            "JE", static_cast<double>(form->dbg_xstgjfp2->SummaryFooterValue(form->dbg_xstgjfp2JE0000)));
        if (!form->frReport1->PrepareReport())
            state.SkipWithError("the report was not prepared");
        // The counters keep the last iteration's page count and the print query's fetched rows.
        pages = form->frReport1->PreparedPages().size();
    }
    state.counters["pages"] = static_cast<double>(pages);
    state.counters["lines"] = window.Dm()->qry_xsvgjfp0->FetchedCount();
}

} // namespace Scenarios
