// The data module alone, without the window: the database share of scenarios 1 and 3, the same
// work as their raw counterparts, so that the layer's overhead shows apart from painting; and the
// database share of the audit and its withdrawal.
#include "bench/BenchDatabase.h"
#include "bench/RoundTripMeter.h"
#include "bench/Scenarios.h"
#include "data/mocuna_dm.h"
#include "platform/db/TField.h"
#include "platform/db/TQuery.h"
#include "platform/db/TStoredProc.h"
#include "workspace/CallObjects.h"
#include "workspace/mocuna_Date.h"

namespace {

// The data module over the company's documents, installed as "dm" while it lives.
class BenchModule {
public:
    BenchModule(BenchDatabase& database, const char* company)
        : m_objects(nullptr, database.Session()), m_module(m_objects.CreateDataModule()) {
        m_objects.FillHostContext({company, "", "B01", "bench"});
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

// What the window shows of the list: its first screen, and the current document's lines.
void readFirstScreen(Tdm& module) {
    module.qry_xstgjfp1->FetchMore(kFirstScreen - module.qry_xstgjfp1->FetchedCount());
    module.qry_xstgjfp2->FetchMore(1000);
}

// The list opened afresh as the window does, with the current document's lines.
void openList(Tdm& module) {
    module.qry_xstgjfp1->Close();
    module.qry_xstgjfp1->Open();
    module.qry_xstgjfp2->Open();
    readFirstScreen(module);
}

// The audit (bj 0) or withdrawal (bj 1) of the current document as its command runs it, but for
// the message box: the call, then the list read again. False when the call refused.
bool runDocumentCall(Tdm& module, int bj) {
    SetDocumentCallParams(bj);
    if (bj == 0)
        module.func_mocuna->ParamByName("shrq00").SetAsDateTime(
            module.qry_xstgjfp1->FieldByName("CKRQ00")->AsDateTime());
    module.func_mocuna->ExecProc();
    const std::string answer = module.func_mocuna->ParamByName("result").AsString();
    openList(module);
    return answer == (bj == 0 ? "审核成功！" : "弃审成功！");
}

} // namespace

namespace Scenarios {

void OpenQueries(benchmark::State& state, BenchDatabase& database) {
    BenchModule module(database, BenchDatabase::ListCompany);
    RoundTripMeter trips(state, database);
    for (auto _ : state)
        openList(*module);
    trips.Report(1);
    state.counters["document_rows"] = module->qry_xstgjfp1->FetchedCount();
    state.counters["lines"] = module->qry_xstgjfp2->FetchedCount();
}

void MoveDocumentsData(benchmark::State& state, BenchDatabase& database) {
    BenchModule module(database, BenchDatabase::ListCompany);
    TQuery* list = module->qry_xstgjfp1;
    list->Open();
    module->qry_xstgjfp2->Open();
    RoundTripMeter trips(state, database);
    for (auto _ : state) {
        trips.Pause();
        list->First();
        trips.Resume();
        // Each move reopens the line query; the line grid then reads every line for its totals.
        for (int move = 0; move < kMoves; ++move) {
            list->Next();
            module->qry_xstgjfp2->FetchMore(1000);
        }
    }
    trips.Report(kMoves);
    state.counters["per_move"] = PerUnit(kMoves);
}

void AuditAndWithdraw(benchmark::State& state, BenchDatabase& database) {
    BenchModule module(database, BenchDatabase::ListCompany);
    openList(*module);
    // The list's first document is audited and not booked in every generated sample; one that is not
    // audited yet is audited first. Each iteration leaves it as it found it.
    const bool audited = !module->qry_xstgjfp1->FieldByName("YWRQ00")->IsNull();
    const int first = audited ? 1 : 0;
    RoundTripMeter trips(state, database);
    for (auto _ : state)
        if (!runDocumentCall(*module, first) || !runDocumentCall(*module, 1 - first))
            state.SkipWithError("the function refused the audit or its withdrawal");
    trips.Report(2);
}

} // namespace Scenarios
