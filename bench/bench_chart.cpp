// Repaint of the chart into a 1600x900 image with 20 rows (every draw type,
// 40 pixels high), over generated histories whose times rise (no autumn
// clock change inside them):
//   NoValues           the 2-day chart without a history: header, grid, rows
//   Days2_10M          2-day window at the end of a 10M-entry table
//   Days2_100k         the same window over 100k entries of the same density
//   Days2_100kSpan     the same window over 100k entries spread like the 10M
//   Days2_10MMiddle    2 days in the middle of the 10M table (5M entries after)
//   Days120_1M         120-day window holding 1M entries
// each with the walk the window uses (Auto) and, for reference, the plain
// walk. The files are written once into $CHARTLOG_BENCH_DIR/chart (default
// /tmp/chartlog-bench/chart) and reused.
#include <benchmark/benchmark.h>

#include <QImage>

#include "ChartBenchData.h"
#include "chart/Repaint.h"
#include "platform/qt/QtCanvas.h"

using namespace chartlog;
using namespace chartlog::bench;

namespace {

void Repaint(benchmark::State& state, const Data& data, double daysBeforeEnd, int days,
             WalkMode walk) {
    Workspace& ws = Dataset(data);
    const TDateTime last = WholeDays(kEnd - daysBeforeEnd);
    QImage image(kBox.Width, kBox.Height, QImage::Format_RGB32);
    for (auto _ : state) {
        ws.HourZoom = 0;
        ws.TopRow = 0;
        ws.PeriodStart = last - (days - 1);
        ws.PeriodEnd = last;
        QtCanvas c(image);
        PaintContext ctx{ws, c, kBox, kEnd, walk};
        chartlog::Repaint(ctx);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["entries"] = ws.HistCount;
    state.counters["rows"] = ws.BottomRow - ws.TopRow + 1;
}

// What every repaint costs besides the values.
void NoValues(benchmark::State& state) {
    Workspace& ws = Dataset(k100k);
    const int count = ws.HistCount;
    ws.HistCount = 0;
    QImage image(kBox.Width, kBox.Height, QImage::Format_RGB32);
    for (auto _ : state) {
        ws.PeriodStart = WholeDays(kEnd) - 1;
        ws.PeriodEnd = WholeDays(kEnd);
        QtCanvas c(image);
        PaintContext ctx{ws, c, kBox, kEnd, WalkMode::Auto};
        chartlog::Repaint(ctx);
        benchmark::DoNotOptimize(image.constBits());
    }
    ws.HistCount = count;
}

}  // namespace

BENCHMARK(NoValues)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Repaint, Days2_10M, k10M, 0, 2, WalkMode::Auto)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Repaint, Days2_100k, k100k, 0, 2, WalkMode::Auto)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Repaint, Days2_100kSpan, k100kSpan, 0, 2, WalkMode::Auto)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Repaint, Days2_10MMiddle, k10M, kLongSpan / 2, 2, WalkMode::Auto)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Repaint, Days120_1M, k1M, 0, 120, WalkMode::Auto)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Repaint, Days2_10M_Plain, k10M, 0, 2, WalkMode::Plain)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(Repaint, Days120_1M_Plain, k1M, 0, 120, WalkMode::Plain)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
