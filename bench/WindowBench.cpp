// Scenarios through the main audit window with real widgets and key events, and their raw
// counterparts.
#include "bench/BenchDatabase.h"
#include "bench/BenchWindow.h"
#include "bench/RawClient.h"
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
#include <QScrollBar>
#include <QTest>

namespace {

constexpr int kMoves = 200;
constexpr int kPriceColumn = 2;

} // namespace

namespace Scenarios {

void ShowWindow(benchmark::State& state, BenchDatabase& database) {
    int documentRows = 0;
    int lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<BenchWindow>(database, BenchDatabase::ListCompany);
        state.ResumeTiming();
        window->Show();
        state.PauseTiming();
        documentRows = window->Dm()->qry_xstgjfp1->FetchedCount();
        lines = window->Dm()->qry_xstgjfp2->FetchedCount();
        window.reset();
        state.ResumeTiming();
    }
    state.counters["document_rows"] = documentRows;
    state.counters["lines"] = lines;
}

void ShowWindowRaw(benchmark::State& state, BenchDatabase& database) {
    auto raw = RawClient::Open(database);
    // The same screenful the window's first paint fetched.
    int documentRows = 0;
    {
        BenchWindow window(database, BenchDatabase::ListCompany);
        window.Show();
        documentRows = window.Dm()->qry_xstgjfp1->FetchedCount();
    }
    int lines = 0;
    for (auto _ : state) {
        const std::vector<double> numbers = raw->Documents(BenchDatabase::ListCompany, documentRows);
        lines = raw->Lines(BenchDatabase::ListCompany, numbers.front());
    }
    state.counters["document_rows"] = documentRows;
    state.counters["lines"] = lines;
}

void ScrollDocuments(benchmark::State& state, BenchDatabase& database) {
    int held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BenchWindow window(database, BenchDatabase::ListCompany);
        window.Show();
        TdxDBGrid* grid = window.Window()->dbg_xstykfp1;
        QScrollBar* bar = grid->verticalScrollBar();
        TQuery* list = window.Dm()->qry_xstgjfp1;
        state.ResumeTiming();
        while (bar->value() < bar->maximum() || grid->model()->canFetchMore({})) {
            if (bar->value() == bar->maximum())
                grid->model()->fetchMore({}); // what the view does when the bar reaches its end
            else
                bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            QCoreApplication::processEvents();
        }
        held = list->FetchedCount();
        bar->triggerAction(QAbstractSlider::SliderToMinimum);
        QCoreApplication::processEvents();
        grid->grab();
        state.PauseTiming();
        if (list->FetchedCount() != held || list->RecordIndex() != 0)
            state.SkipWithError("the list was read again or moved on the way back to the top");
        state.ResumeTiming();
    }
    state.counters["rows_held"] = held;
}

void ScrollDocumentsRaw(benchmark::State& state, BenchDatabase& database) {
    auto raw = RawClient::Open(database);
    size_t rows = 0;
    for (auto _ : state)
        rows = raw->Documents(BenchDatabase::ListCompany, -1).size();
    state.counters["rows_held"] = static_cast<double>(rows);
}

void MoveDocuments(benchmark::State& state, BenchDatabase& database) {
    BenchWindow window(database, BenchDatabase::ListCompany);
    window.Show();
    TdxDBGrid* grid = window.Window()->dbg_xstykfp1;
    TQuery* list = window.Dm()->qry_xstgjfp1;
    bool down = true;
    for (auto _ : state) {
        const int start = list->RecordIndex();
        for (int move = 0; move < kMoves; ++move) {
            QTest::keyClick(grid, down ? Qt::Key_Down : Qt::Key_Up);
            QCoreApplication::processEvents();
        }
        if (list->RecordIndex() != start + (down ? kMoves : -kMoves))
            state.SkipWithError("the arrow keys did not move the current document");
        down = !down;
    }
    state.counters["per_move"] = PerUnit(kMoves);
}

void MoveDocumentsRaw(benchmark::State& state, BenchDatabase& database) {
    auto raw = RawClient::Open(database);
    const std::vector<double> numbers = raw->Documents(BenchDatabase::ListCompany, kMoves + 1);
    for (auto _ : state)
        for (int move = 1; move <= kMoves; ++move)
            benchmark::DoNotOptimize(raw->Lines(BenchDatabase::ListCompany, numbers[move]));
    state.counters["per_move"] = PerUnit(kMoves);
}

void EnterWalk(benchmark::State& state, BenchDatabase& database) {
    BenchWindow window(database, BenchDatabase::BigCompany);
    window.Show();
    Tfm_main* form = window.Window();
    QTest::mouseClick(form->sb_edit, Qt::LeftButton);
    TdxDBGrid* grid = form->dbg_xstgjfp2;
    grid->setFocus();
    grid->SetFocusedColumn(kPriceColumn);
    TQuery* lines = window.Dm()->qry_xstgjfp2;
    for (auto _ : state) {
        for (int line = 0; line < BenchDatabase::BigDocumentLines; ++line) {
            grid->ShowEditor();
            QLineEdit* editor = grid->InplaceEditor();
            editor->selectAll();
            QTest::keyClicks(editor, "12.5");
            // Price to amount (recalculating), amount to tax, tax to the next line's price.
            for (int step = 0; step < 3; ++step) {
                QWidget* target = grid->InplaceEditor() ? static_cast<QWidget*>(grid->InplaceEditor()) : grid;
                QTest::keyClick(target, Qt::Key_Return);
            }
        }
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
        window.Dm()->qry_xsvgjfp0->Open();
        if (!form->frReport1->LoadFromFile(MOCUNA_TEMPLATE)) {
            state.SkipWithError("no report template");
            break;
        }
        const long double quantity = form->dbg_xstgjfp2->SummaryFooterValue(form->dbg_xstgjfp2SL0000);
        frVariables().SetValue("SL_JIAN", static_cast<double>(quantity / 50));
        frVariables().SetValue("SL_TIAO", static_cast<double>(quantity));
        frVariables().SetValue(
            "JE", static_cast<double>(form->dbg_xstgjfp2->SummaryFooterValue(form->dbg_xstgjfp2JE0000)));
        if (!form->frReport1->PrepareReport())
            state.SkipWithError("the report was not prepared");
        pages = form->frReport1->PreparedPages().size();
    }
    state.counters["pages"] = static_cast<double>(pages);
    state.counters["lines"] = window.Dm()->qry_xsvgjfp0->FetchedCount();
}

} // namespace Scenarios
