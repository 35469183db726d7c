// The statistics of the shown period, with the per-object index built (it
// is built once per load, see IndexBuild_10M in bench_readout):
//   View_1M_120days      every row of the 20-row view of bench_chart over its
//                        120-day window holding 1M entries (ChartBenchData.h)
//   Row_1M_120days       the row with the most entries there: a hover over
//                        its label
//   View_Autumn_1M       the same over 120 days across the autumn clock
//                        change (01.09. to 29.12.2026)
//   Row_Autumn_1M        its row with the most entries: the entries around
//                        the repeated hour are put into elapsed order
//   ClockSync_Autumn_1M  finding the clock's change in that table (once per
//                        load, before the first statistics)
// The autumn files are written once into $CHARTLOG_BENCH_DIR/statistics
// (default /tmp/chartlog-bench/statistics) and reused.
#include <benchmark/benchmark.h>

#include "ChartBenchData.h"
#include "chart/ElapsedClock.h"
#include "chart/RowStatistics.h"
#include "model/ValueAt.h"

using namespace chartlog;
using namespace chartlog::bench;

namespace {

constexpr int kRows = 20;
constexpr long long kLines = 1'000'000;
const TDateTime kAutumnStart = EncodeDate(2026, 9, 1);
const TDateTime kAutumnEnd = kAutumnStart + 120;

// The 20-row view over 1M lines across the autumn change.
Workspace& Autumn() {
    static std::unique_ptr<Workspace> ws;
    if (ws) return *ws;
    const char* env = std::getenv("CHARTLOG_BENCH_DIR");
    const std::string dir = PathJoin(env && *env ? env : "/tmp/chartlog-bench", "statistics");
    const std::string hst = PathJoin(dir, "history_autumn.hst");
    gen::BenchSet set = gen::WriteBenchSet(dir, kRows, kRows, hst);
    if (!FileExists(hst + ".done")) {
        gen::HistorySpec spec;
        spec.Path = hst;
        spec.ObjectNames = set.ObjectNames;
        spec.States = set.States;
        spec.Lines = kLines;
        spec.Start = kAutumnStart;
        spec.End = kAutumnEnd;
        spec.Seed = 23;
        gen::WriteHistory(spec);
        AtomicWriteFile(hst + ".done", "");
    }
    ws = std::make_unique<Workspace>();
    SilentPrompter prompter;
    ViewFileHooks hooks;
    hooks.TextWidth = [](const TFont&, const std::string&) { return 0; };
    hooks.ReadProject = [&](const std::string& spg) { ReadProjectFile(*ws, spg, prompter); };
    if (LoadViewFile(*ws, set.ViewFile, hooks) != 1) throw std::runtime_error("no view");
    ws->HistFile = hst;
    LoadHistory(*ws, prompter);
    if (ws->TimesRising) throw std::runtime_error(hst + ": no clock change");
    return *ws;
}

struct Synced {
    ValueIndex Index;
    ElapsedClock Clock;
};

Synced& SyncedFor(Workspace& ws) {
    static std::map<const Workspace*, std::unique_ptr<Synced>> cache;
    auto& slot = cache[&ws];
    if (!slot) {
        slot = std::make_unique<Synced>();
        slot->Index.Sync(ws);
        slot->Clock.Sync(ws);
    }
    return *slot;
}

int Counted(const std::vector<RowStatistics>& rows) {
    int n = 0;
    for (const RowStatistics& r : rows)
        for (const ObjectStatistics& o : r.Objects) n += o.Entries;
    return n;
}

void ViewStatistics(benchmark::State& state, Workspace& ws, StatsPeriod period) {
    Synced& s = SyncedFor(ws);
    int counted = 0;
    for (auto _ : state) {
        const std::vector<RowStatistics> rows = ComputeViewStatistics(ws, s.Index, s.Clock, period);
        counted = Counted(rows);
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["entries"] = counted;
    state.counters["changes"] = static_cast<double>(s.Clock.Changes().size());
}

void View_1M_120days(benchmark::State& state) {
    ViewStatistics(state, Dataset(k1M), {kEnd - 120, kEnd, kEnd + 1});
}

void View_Autumn_1M(benchmark::State& state) {
    ViewStatistics(state, Autumn(), {kAutumnStart, kAutumnEnd, kAutumnEnd + 1});
}

// The row with the most entries: the hover over its label.
void RowStatisticsOf(benchmark::State& state, Workspace& ws, StatsPeriod period) {
    Synced& s = SyncedFor(ws);
    int row = 0;
    for (int i = 1; i < ws.HistObjs.Count(); ++i)
        if (s.Index.Count(i) > s.Index.Count(row)) row = i;
    const ShowObjects objs = ShowObjectsFor(ws, row);
    int counted = 0;
    for (auto _ : state) {
        const RowStatistics r = ComputeRowStatistics(ws, s.Index, s.Clock, objs, period);
        counted = r.Objects[0].Entries;
        benchmark::DoNotOptimize(r.Objects.data());
    }
    state.counters["entries"] = counted;
}

void Row_1M_120days(benchmark::State& state) {
    RowStatisticsOf(state, Dataset(k1M), {kEnd - 120, kEnd, kEnd + 1});
}

void Row_Autumn_1M(benchmark::State& state) {
    RowStatisticsOf(state, Autumn(), {kAutumnStart, kAutumnEnd, kAutumnEnd + 1});
}

void ClockSync_Autumn_1M(benchmark::State& state) {
    Workspace& ws = Autumn();
    size_t changes = 0;
    for (auto _ : state) {
        ElapsedClock clock;
        clock.Sync(ws);
        changes = clock.Changes().size();
    }
    state.counters["changes"] = static_cast<double>(changes);
}

}  // namespace

BENCHMARK(View_1M_120days)->Unit(benchmark::kMillisecond);
BENCHMARK(Row_1M_120days)->Unit(benchmark::kMillisecond);
BENCHMARK(View_Autumn_1M)->Unit(benchmark::kMillisecond);
BENCHMARK(Row_Autumn_1M)->Unit(benchmark::kMillisecond);
BENCHMARK(ClockSync_Autumn_1M)->Unit(benchmark::kMillisecond);
