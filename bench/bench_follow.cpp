// "Anzeige sofort nachführen": the time from a line appended to the shown
// history file to the end of the chart's next paint that shows it. The
// window runs on the offscreen platform on the demo installation (written
// into a temporary folder, settings there too); each iteration appends one
// line of the first row, as the control program does, and waits for the
// paint. `median_ms` and `max_ms` are over the iterations of one run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/window/MainWindow.h"
#include "demogen/Generator.h"
#include "platform/Files.h"
#include "ui/pages/ChartPage.h"
#include "ui/pages/FilesPage.h"

using namespace chartlog;

namespace {

namespace fs = std::filesystem;

const TDateTime kNow = EncodeDateTime(2024, 3, 15, 12, 0, 0);

void AppendToRepaint(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / "chartlog-bench-follow";
    fs::remove_all(dir);
    fs::create_directories(dir);
    gen::WriteDemo(dir.string(), kNow);
    // The settings of this run stay in its folder.
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    const std::string history = (dir / "history.hst").string();

    MainWindowServices s;
    s.AppDir = IncludeTrailingPathDelimiter(dir.string());
    s.Formats = [] { return FormatSettings::German(); };
    s.StartView = (dir / "Demo.HSV").string();
    s.StartHistory = history;
    MainWindow w(std::move(s));
    w.show();
    while (w.Ws().FirstShow) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    Workspace& ws = w.Ws();
    ws.HourZoom = 0;
    ws.PeriodStart = EncodeDateTime(2024, 3, 15, 0, 0, 0);
    ws.PeriodEnd = EncodeDateTime(2024, 3, 16, 0, 0, 0);
    w.FilesPg().findChild<QCheckBox*>(QStringLiteral("FollowHistCB"))->click();
    w.RepaintChart();

    QElapsedTimer clock;
    qint64 paintedNs = -1;
    int count = 0;
    // The first paint that shows the new line.
    w.ViewPg().AfterPaint = [&] {
        if (ws.HistCount != count && paintedNs < 0) paintedNs = clock.nsecsElapsed();
    };
    std::vector<double> ms;
    int minute = 0;
    for (auto _ : state) {
        // Let everything before settle: the last paint, the poll's tick.
        for (int i = 0; i < 5; ++i) QApplication::processEvents(QEventLoop::AllEvents, 5);
        count = ws.HistCount;
        char line[80];
        std::snprintf(line, sizeof line,
                      "15.03.2024 %02d:%02d:00;Au\xDF"
                      "entemperatur;%d.5;\r\n",
                      13 + minute / 60, minute % 60, minute % 2 ? 30 : -10);
        ++minute;
        paintedNs = -1;
        clock.start();
        std::ofstream(history, std::ios::binary | std::ios::app) << line;
        while (paintedNs < 0) {
            if (clock.elapsed() > 5000) {
                state.SkipWithError("not shown within 5 s");
                return;
            }
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
        const double seconds = static_cast<double>(paintedNs) / 1e9;
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000);
    }
    w.ViewPg().AfterPaint = nullptr;
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["max_ms"] = ms.back();
    }
    fs::remove_all(dir);
}
BENCHMARK(AppendToRepaint)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
