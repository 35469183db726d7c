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

#include <QGuiApplication>
#include <QImage>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>

#include "chart/Repaint.h"
#include "demogen/Generator.h"
#include "model/HistoryReader.h"
#include "model/ProjectReader.h"
#include "model/ViewFile.h"
#include "platform/Files.h"
#include "platform/Prompter.h"
#include "platform/qt/QtCanvas.h"

using namespace chartlog;

namespace {

constexpr int kViewObjects = 20;
constexpr PaintBox kBox{1600, 900};
// One year without an autumn clock change: the times rise.
const TDateTime kEnd = EncodeDateTime(2027, 9, 28, 23, 0, 0);
constexpr double kLongSpan = 330;  // days of the 10M history

class SilentPrompter : public Prompter {
public:
    ModalResult MessageBox(MsgType, const std::string& text, int) override {
        throw std::runtime_error(text);
    }
};

std::string Folder() {
    const char* env = std::getenv("CHARTLOG_BENCH_DIR");
    return PathJoin(env && *env ? env : "/tmp/chartlog-bench", "chart");
}

struct Data {
    std::string Name;
    long long Lines;
    double SpanDays;  // ending at kEnd
};

// The view (20 rows, every draw type) and a history written once.
std::unique_ptr<Workspace> Load(const Data& d) {
    const std::string dir = Folder();
    const std::string hst = PathJoin(dir, "history_" + d.Name + ".hst");
    const std::string done = hst + ".done";
    gen::BenchSet set = gen::WriteBenchSet(dir, kViewObjects, kViewObjects, hst);
    if (!FileExists(done)) {
        gen::HistorySpec spec;
        spec.Path = hst;
        spec.ObjectNames = set.ObjectNames;
        spec.States = set.States;
        spec.Lines = d.Lines;
        spec.Start = kEnd - d.SpanDays;
        spec.End = kEnd;
        spec.Seed = 17;
        gen::WriteHistory(spec);
        AtomicWriteFile(done, "");
    }
    auto ws = std::make_unique<Workspace>();
    QImage probe(8, 8, QImage::Format_RGB32);
    QtCanvas c(probe);
    MeasureChartText(*ws, c);
    SilentPrompter prompter;
    ViewFileHooks hooks;
    hooks.TextWidth = [&](const TFont& f, const std::string& t) {
        c.Font = f;
        return c.TextWidth(t);
    };
    hooks.ReadProject = [&](const std::string& spg) { ReadProjectFile(*ws, spg, prompter); };
    if (LoadViewFile(*ws, set.ViewFile, hooks) != 1) throw std::runtime_error("no view");
    // 20 rows of 40 pixels fill the 900 pixels below the header.
    for (int i = 0; i < ws->HistObjs.Count(); ++i) ws->HistObjs[i].Height = 40;
    ws->HistFile = hst;
    LoadHistory(*ws, prompter);
    if (!ws->TimesRising) throw std::runtime_error(hst + ": times do not rise");
    return ws;
}

Workspace& Dataset(const Data& d) {
    static std::map<std::string, std::unique_ptr<Workspace>> cache;
    auto& slot = cache[d.Name];
    if (!slot) slot = Load(d);
    return *slot;
}

const Data k10M{"10M", 10'000'000, kLongSpan};
const Data k100k{"100k", 100'000, kLongSpan / 100};
const Data k100kSpan{"100kSpan", 100'000, kLongSpan};
const Data k1M{"1M_120days", 1'000'000, 120};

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

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
