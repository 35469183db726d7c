// The 20-row view and the generated histories of bench_chart, shared by the
// benchmarks that work on the same charts: written once into
// $CHARTLOG_BENCH_DIR/chart (default /tmp/chartlog-bench/chart) and reused.
#pragma once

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

namespace chartlog::bench {

inline constexpr int kViewObjects = 20;
inline constexpr PaintBox kBox{1600, 900};
// One year without an autumn clock change: the times rise.
inline const TDateTime kEnd = EncodeDateTime(2027, 9, 28, 23, 0, 0);
inline constexpr double kLongSpan = 330;  // days of the 10M history

class SilentPrompter : public Prompter {
public:
    ModalResult MessageBox(MsgType, const std::string& text, int) override {
        throw std::runtime_error(text);
    }
};

inline std::string Folder() {
    const char* env = std::getenv("CHARTLOG_BENCH_DIR");
    return PathJoin(env && *env ? env : "/tmp/chartlog-bench", "chart");
}

struct Data {
    std::string Name;
    long long Lines;
    double SpanDays;  // ending at kEnd
};

// The view (20 rows, every draw type) and a history written once.
inline std::unique_ptr<Workspace> Load(const Data& d) {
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

inline Workspace& Dataset(const Data& d) {
    static std::map<std::string, std::unique_ptr<Workspace>> cache;
    auto& slot = cache[d.Name];
    if (!slot) slot = Load(d);
    return *slot;
}

inline const Data k10M{"10M", 10'000'000, kLongSpan};
inline const Data k100k{"100k", 100'000, kLongSpan / 100};
inline const Data k100kSpan{"100kSpan", 100'000, kLongSpan};
inline const Data k1M{"1M_120days", 1'000'000, 120};

}  // namespace chartlog::bench
