// Saving changed lines of the 1000-line document through the data module's cached updates, and the
// same statements through the raw API. Every fourth changed line is deleted, the others modified.
#include "bench/BenchDatabase.h"
#include "bench/RawClient.h"
#include "bench/RoundTripMeter.h"
#include "bench/Scenarios.h"
#include "data/CommonFunc.h"
#include "data/mocuna_dm.h"
#include "platform/db/TField.h"
#include "platform/db/TQuery.h"
#include "workspace/CallObjects.h"

namespace {

// The change made to the line at that position of the document (lines in item order).
LineChange changeOf(int line) {
    LineChange change;
    change.item = std::to_string(20000001 + line);
    change.remove = line % 4 == 3;
    change.price = 12.5 + line;
    change.amount = change.price * 3;
    change.tax = change.amount / 100 * 17;
    return change;
}

// Opens the document's lines afresh, reads them all as the window's line grid does, and puts
// `count` changes into the line cache.
void changeLines(TQuery* lines, int count) {
    lines->Close();
    lines->Open();
    lines->FetchAll();
    for (int line = 0; line < count; ++line) {
        const LineChange change = changeOf(line);
        if (change.remove) {
            lines->Delete();
            continue;
        }
        lines->Edit();
        lines->FieldByName("DJIA00")->SetAsFloat(change.price);
        lines->FieldByName("JE0000")->SetAsFloat(change.amount);
        lines->FieldByName("SE0000")->SetAsFloat(change.tax);
        lines->Post();
        lines->Next();
    }
}

} // namespace

namespace Scenarios {

void SaveLines(benchmark::State& state, BenchDatabase& database) {
    const int count = static_cast<int>(state.range(1));
    CallObjects objects(nullptr, database.Session());
    Tdm& module = objects.CreateDataModule();
    objects.FillHostContext({BenchDatabase::BigCompany});
    module.qry_xstgjfp1->Open();
    RoundTripMeter trips(state, database);
    for (auto _ : state) {
        trips.Pause();
        database.RestoreBigDocument(count);
        changeLines(module.qry_xstgjfp2, count);
        trips.Resume();
        // What the save command does with the line cache.
        module.qry_xstgjfp2->Edit();
        SaveQueryUpdates(module.qry_xstgjfp2);
    }
    trips.Report(1);
    module.qry_xstgjfp1->Close();
    database.RestoreBigDocument();
    state.counters["per_line"] = PerUnit(count);
}

void SaveLinesRaw(benchmark::State& state, BenchDatabase& database) {
    const int count = static_cast<int>(state.range(1));
    std::vector<LineChange> changes;
    for (int line = 0; line < count; ++line)
        changes.push_back(changeOf(line));
    auto raw = RawClient::Open(database);
    RoundTripMeter trips(state, database);
    for (auto _ : state) {
        trips.Pause();
        database.RestoreBigDocument(count);
        trips.Resume();
        raw->Save(BenchDatabase::BigCompany, BenchDatabase::BigDocument, changes);
    }
    trips.Report(1);
    database.RestoreBigDocument();
    state.counters["per_line"] = PerUnit(count);
}

} // namespace Scenarios
