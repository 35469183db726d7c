// The history load on generated installations: 200 objects of which 50 are
// in the view, histories of 1M and 10M lines; and the 10M-line history with
// a view of ten of the objects, as the rendering benchmark draws it. Reports the throughput, the
// time per line and the peak memory of one load in a fresh process next to
// the size of the table it builds; and the reload after 1,000 and 100,000
// lines were appended to the 10M-line history.
//
// The files are generated once into $CHARTLOG_BENCH_DIR (default
// /tmp/chartlog-bench) and reused; delete the folder to regenerate them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "demogen/Generator.h"
#include "model/HistoryReader.h"
#include "model/ProjectReader.h"
#include "model/ViewFile.h"
#include "platform/Files.h"
#include "platform/Prompter.h"

#ifdef __linux__
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

using namespace chartlog;

constexpr int kObjects = 200;
constexpr int kViewObjects = 50;

// Counts what the reader would show; a benchmark run must show nothing.
class QuietPrompter : public Prompter {
public:
    std::string Last;
    int Shown = 0;
    ModalResult MessageBox(MsgType, const std::string& text, int) override {
        Last = text;
        ++Shown;
        return ModalResult::OK;
    }
};

std::string CacheDir() {
    const char* dir = std::getenv("CHARTLOG_BENCH_DIR");
    return dir != nullptr && *dir != '\0' ? dir : "/tmp/chartlog-bench";
}

// The history file of `lines` lines, generated on first use.
std::string HistoryFile(long long lines) {
    const std::string dir = CacheDir();
    const std::string history = PathJoin(dir, gen::BenchHistoryName(lines));
    if (!FileExists(history) || !FileExists(PathJoin(dir, "Bench.HSV"))) {
        std::cerr << "generating " << history << " ...\n";
        std::string written;
        gen::WriteBenchFiles(dir, lines, kObjects, kViewObjects, written);
    }
    return history;
}

// The view of the first `viewObjects` objects: the benchmark's own (50),
// or one of another count in a folder of its own, written on first use.
std::string BenchView(int viewObjects) {
    if (viewObjects == kViewObjects) return PathJoin(CacheDir(), "Bench.HSV");
    const std::string dir = PathJoin(CacheDir(), "view" + std::to_string(viewObjects));
    const std::string view = PathJoin(dir, "Bench.HSV");
    if (!FileExists(view)) {
        std::filesystem::create_directories(dir);
        gen::WriteBenchSet(dir, kObjects, viewObjects, PathJoin(dir, "history_0.hst"));
    }
    return view;
}

// A benchmark view (and with it the project) in a fresh workspace.
void LoadBenchView(Workspace& ws, QuietPrompter& prompter, int viewObjects = kViewObjects) {
    ViewFileHooks hooks;
    hooks.TextWidth = [](const TFont&, const std::string&) { return 0; };
    hooks.ReadProject = [&](const std::string& p) { ReadProjectFile(ws, p, prompter); };
    LoadViewFile(ws, BenchView(viewObjects), hooks);
}

struct PeakMemory {
    double PeakMB = -1;   // rise of the resident set during one load
    double TableMB = -1;  // the table the load allocates
};

#ifdef __linux__
long StatusKiB(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(in, line))
        if (line.rfind(prefix, 0) == 0)
            return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
    return -1;
}

// Child mode: one load in this fresh process, measured from the resident
// set before it to the high-water mark after it.
int PeakChild(const std::string& history, int viewObjects) {
    Workspace ws;
    QuietPrompter prompter;
    LoadBenchView(ws, prompter, viewObjects);
    ws.HistFile = history;
    // Reset the high-water mark to the present resident set.
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = StatusKiB("VmRSS");
    const int count = LoadHistory(ws, prompter);
    const long peak = StatusKiB("VmHWM");
    std::cout << (peak - before) / 1024.0 << " "
              << static_cast<double>(ws.Table.Room() * sizeof(THistEntry)) / (1024.0 * 1024.0)
              << " " << count << "\n";
    return prompter.Shown == 0 && count > 0 ? 0 : 1;
}

PeakMemory MeasurePeak(const std::string& history, int viewObjects) {
    static std::map<std::pair<std::string, int>, PeakMemory> cache;
    const auto key = std::make_pair(history, viewObjects);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    PeakMemory result;
    int fds[2];
    if (pipe(fds) != 0) return result;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        const std::string objects = std::to_string(viewObjects);
        execl("/proc/self/exe", "bench_history", "--peak-child", history.c_str(), objects.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string out;
    char buf[256];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        std::sscanf(out.c_str(), "%lf %lf", &result.PeakMB, &result.TableMB);
    cache[key] = result;
    return result;
}
#else
PeakMemory MeasurePeak(const std::string&, int) {
    return {};
}
#endif

void BM_LoadHistory(benchmark::State& state) {
    const long long lines = state.range(0);
    const int viewObjects = static_cast<int>(state.range(1));
    const std::string history = HistoryFile(lines);
    const double megabytes = static_cast<double>(FileSize(history)) / 1e6;
    Workspace ws;
    QuietPrompter prompter;
    LoadBenchView(ws, prompter, viewObjects);
    if (ws.HistObjs.Count() != viewObjects) {
        state.SkipWithError("the benchmark view did not load");
        return;
    }
    ws.HistFile = history;
    LoadHistory(ws, prompter);  // warms the page cache
    double seconds = 0;
    // Processor time of the whole process (both workers): on a machine that
    // others share it says more than the wall clock.
    const std::clock_t cpuStart = std::clock();
    for (auto _ : state) {
        // A whole load each time, not a reload of what was appended.
        ws.ReloadNeeded = true;
        const auto start = std::chrono::steady_clock::now();
        const int count = LoadHistory(ws, prompter);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(count);
    }
    const double cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    if (prompter.Shown != 0) {
        state.SkipWithError(prompter.Last.c_str());
        return;
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(FileSize(history)) * state.iterations());
    state.counters["MB/s"] = megabytes * iterations / seconds;
    state.counters["ns/line"] = seconds * 1e9 / (iterations * static_cast<double>(lines));
    state.counters["cpu_ms"] = cpuSeconds * 1e3 / iterations;
    state.counters["stored"] = ws.HistCount;
    const PeakMemory peak = MeasurePeak(history, viewObjects);
    state.counters["peak_MiB"] = peak.PeakMB;
    state.counters["table_MiB"] = peak.TableMB;
    state.counters["peak-table_MiB"] = peak.PeakMB - peak.TableMB;
}

BENCHMARK(BM_LoadHistory)
    ->Args({1'000'000, kViewObjects})
    ->Args({10'000'000, kViewObjects})
    ->Args({10'000'000, 10})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->DisplayAggregatesOnly(true);

// A working copy of the 10M-line history that the reload benchmark appends
// to; made once, cut back to the original length before each run.
std::string ReloadCopy(const std::string& history) {
    const std::string copy = PathJoin(CacheDir(), "history_reload.hst");
    if (FileSize(copy) < FileSize(history)) {
        std::error_code ec;
        std::filesystem::copy_file(ToFsPath(history), ToFsPath(copy),
                                   std::filesystem::copy_options::overwrite_existing, ec);
    }
    std::filesystem::resize_file(ToFsPath(copy), static_cast<std::uintmax_t>(FileSize(history)));
    return copy;
}

// `lines` history lines after the generated period, spread over all the
// project's objects like the file itself.
std::string NewLines(const Workspace& ws, long long lines, long long first) {
    std::string text;
    for (long long i = first; i < first + lines; ++i) {
        const long long s = i % 86400;
        char when[32];
        std::snprintf(when, sizeof when, "%02lld.01.2027 %02lld:%02lld:%02lld;", 1 + i / 86400 % 28,
                      s / 3600, s / 60 % 60, s % 60);
        text += when;
        text += ws.Objects[static_cast<int>(i % ws.Objects.Count())].Name;
        char value[32];
        std::snprintf(value, sizeof value, ";%lld.%lld;\n", i % 400, i % 10);
        text += value;
    }
    return text;
}

void BM_Reload(benchmark::State& state) {
    const long long added = state.range(0);
    const std::string history = ReloadCopy(HistoryFile(10'000'000));
    Workspace ws;
    QuietPrompter prompter;
    LoadBenchView(ws, prompter);
    ws.HistFile = history;
    LoadHistory(ws, prompter);
    long long appended = 0;
    bool allAppended = true;
    for (auto _ : state) {
        state.PauseTiming();
        {
            std::ofstream out(ToFsPath(history), std::ios::binary | std::ios::app);
            out << NewLines(ws, added, appended);
        }
        appended += added;
        state.ResumeTiming();
        benchmark::DoNotOptimize(LoadHistory(ws, prompter));
        allAppended = allAppended && ws.Table.Mark.Appended;
    }
    if (prompter.Shown != 0 || !allAppended) {
        state.SkipWithError(allAppended ? prompter.Last.c_str() : "a reload read the whole file");
        return;
    }
    state.counters["stored"] = ws.HistCount;
}

BENCHMARK(BM_Reload)
    ->Arg(1'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(20)
    ->DisplayAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
#ifdef __linux__
    if (argc == 4 && std::string(argv[1]) == "--peak-child")
        return PeakChild(argv[2], std::atoi(argv[3]));
#endif
    // Five repetitions unless the command line says otherwise: the median
    // is the figure to quote.
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    bool given = false;
    for (int i = 1; i < argc; ++i)
        given = given || std::string(argv[i]).rfind("--benchmark_repetitions", 0) == 0;
    if (!given) args.push_back(repetitions.data());
    argc = static_cast<int>(args.size());
    args.push_back(nullptr);
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
