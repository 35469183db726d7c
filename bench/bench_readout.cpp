// The readout under the mouse and the CSV export over the 20-row view of
// bench_chart and its 10M-entry history (same files, see ChartBenchData.h):
//   IndexBuild_10M   the per-object index, built on the first look-up after
//                    a load
//   Readout_10M      one mouse move: the moment, the row under the mouse and
//                    its values, x and row changing from move to move
//   CsvExport        the entries of a 33-day window (about 1M of them) as
//                    CSV text, written atomically to a file
#include <benchmark/benchmark.h>

#include "ChartBenchData.h"
#include "chart/Readout.h"
#include "chart/Repaint.h"
#include "model/CsvExport.h"
#include "model/ValueAt.h"
#include "platform/Files.h"

using namespace chartlog;
using namespace chartlog::bench;

namespace {

// The 2-day window at the end of the 10M table, rows laid out.
Workspace& LaidOut() {
    Workspace& ws = Dataset(k10M);
    ws.HourZoom = 0;
    ws.TopRow = 0;
    ws.PeriodStart = WholeDays(kEnd) - 1;
    ws.PeriodEnd = WholeDays(kEnd);
    ApplyPaintState(ws, kBox);
    return ws;
}

void IndexBuild_10M(benchmark::State& state) {
    Workspace& ws = LaidOut();
    for (auto _ : state) {
        ValueIndex index;
        index.Sync(ws);
        benchmark::DoNotOptimize(index.Count(0));
    }
    state.counters["entries"] = ws.HistCount;
}

void Readout_10M(benchmark::State& state) {
    Workspace& ws = LaidOut();
    ValueIndex index;
    index.Sync(ws);
    std::vector<int> rowYs;
    for (int i = 0; i < ws.HistObjs.Count(); ++i)
        if (ws.RowTop(i) >= 0) rowYs.push_back(ws.RowTop(i) + ws.HistObjs[i].Height / 2);
    int x = ws.TimeAxisLeft;
    size_t row = 0;
    size_t lines = 0;
    for (auto _ : state) {
        index.Sync(ws);
        const Readout r = ReadoutAt(ws, kBox, index, x, rowYs[row]);
        lines += r.Lines.size();
        benchmark::DoNotOptimize(r.Lines.data());
        x = x + 37 < kBox.Width ? x + 37 : ws.TimeAxisLeft + (x + 37) % 37;
        row = (row + 1) % rowYs.size();
    }
    state.counters["rows"] = static_cast<double>(rowYs.size());
    state.counters["values/move"] = static_cast<double>(lines) / state.iterations();
}

void CsvExport(benchmark::State& state) {
    Workspace& ws = Dataset(k10M);
    const TDateTime from = WholeDays(kEnd) - 32;
    const std::string path = PathJoin(Folder(), "export.csv");
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string csv = BuildCsv(ws, from, kEnd + 1);
        bytes = csv.size();
        if (!AtomicWriteFile(path, csv)) state.SkipWithError("cannot write");
    }
    DeleteFile(path);
    int entries = 0;
    for (int k = 0; k < ws.HistCount; ++k) entries += ws.Table[k].Time >= from;
    state.counters["entries"] = entries;
    state.counters["MB"] = bytes / 1e6;
}

}  // namespace

BENCHMARK(IndexBuild_10M)->Unit(benchmark::kMillisecond);
BENCHMARK(Readout_10M)->Unit(benchmark::kMicrosecond);
BENCHMARK(CsvExport)->Unit(benchmark::kMillisecond);
