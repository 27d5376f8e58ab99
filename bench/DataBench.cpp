// The data module alone, without the window: the database share of scenarios 1 and 3, the same
// work as their raw counterparts, so that the layer's overhead shows apart from painting.
#include "bench/BenchDatabase.h"
#include "bench/Scenarios.h"
#include "data/mocuna_dm.h"
#include "platform/db/TQuery.h"
#include "workspace/CallObjects.h"

namespace {

// The data module over the company's documents, installed as "dm" while it lives.
class BenchModule {
public:
    BenchModule(BenchDatabase& database, const char* company)
        : m_objects(nullptr, database.Session()), m_module(m_objects.CreateDataModule()) {
        m_objects.FillHostContext({company});
    }
    Tdm& operator*() { return m_module; }
    Tdm* operator->() { return &m_module; }

private:
    CallObjects m_objects;
    Tdm& m_module;
};

// The rows of the document list that the window's first screen shows.
constexpr int kFirstScreen = 12;
constexpr int kMoves = 200;

} // namespace

namespace Scenarios {

void OpenQueries(benchmark::State& state, BenchDatabase& database) {
    BenchModule module(database, BenchDatabase::ListCompany);
    for (auto _ : state) {
        module->qry_xstgjfp1->Close();
        module->qry_xstgjfp1->Open();
        module->qry_xstgjfp2->Open();
        module->qry_xstgjfp1->FetchMore(kFirstScreen - module->qry_xstgjfp1->FetchedCount());
        module->qry_xstgjfp2->FetchMore(1000);
    }
    state.counters["document_rows"] = module->qry_xstgjfp1->FetchedCount();
    state.counters["lines"] = module->qry_xstgjfp2->FetchedCount();
}

void MoveDocumentsData(benchmark::State& state, BenchDatabase& database) {
    BenchModule module(database, BenchDatabase::ListCompany);
    TQuery* list = module->qry_xstgjfp1;
    list->Open();
    module->qry_xstgjfp2->Open();
    for (auto _ : state) {
        state.PauseTiming();
        list->First();
        state.ResumeTiming();
        // Each move reopens the line query; the line grid then reads every line for its totals.
        for (int move = 0; move < kMoves; ++move) {
            list->Next();
            module->qry_xstgjfp2->FetchMore(1000);
        }
    }
    state.counters["per_move"] = PerUnit(kMoves);
}

} // namespace Scenarios
