// From process start to the first complete paint of the window: the real
// program is started on the 20-row benchmark view over the 10M-line history
// (the files of bench_chart, written there first), shows its window on the
// offscreen platform, reads the history and ends right after the first paint
// that shows it (CHARTLOG_EXIT_AFTER_FIRST_PAINT). The time is the wall
// clock from the spawn to the exit.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "demogen/Generator.h"
#include "platform/Files.h"

extern char** environ;

using namespace chartlog;

namespace {

constexpr int kViewObjects = 20;
constexpr long long kLines = 10'000'000;
// As bench_chart: one year ending here, 330 days of it in the history.
const TDateTime kEnd = EncodeDateTime(2027, 9, 28, 23, 0, 0);
constexpr double kSpan = 330;

std::string Folder() {
    const char* env = std::getenv("CHARTLOG_BENCH_DIR");
    return PathJoin(env && *env ? env : "/tmp/chartlog-bench", "chart");
}

struct Files {
    std::string View, History;
};

Files Prepare() {
    const std::string dir = Folder();
    const std::string hst = PathJoin(dir, "history_10M.hst");
    gen::BenchSet set = gen::WriteBenchSet(dir, kViewObjects, kViewObjects, hst);
    if (!FileExists(hst + ".done")) {
        gen::HistorySpec spec;
        spec.Path = hst;
        spec.ObjectNames = set.ObjectNames;
        spec.States = set.States;
        spec.Lines = kLines;
        spec.Start = kEnd - kSpan;
        spec.End = kEnd;
        spec.Seed = 17;
        gen::WriteHistory(spec);
        AtomicWriteFile(hst + ".done", "");
    }
    return {set.ViewFile, hst};
}

void StartupToFirstPaint(benchmark::State& state) {
    const Files f = Prepare();
    const std::string config = PathJoin(Folder(), "config");
    std::vector<std::string> args = {CHARTLOG_BINARY, "--view", f.View, "--history", f.History};
    std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen", "XDG_CONFIG_HOME=" + config,
                                    "CHARTLOG_EXIT_AFTER_FIRST_PAINT=1", "LC_ALL=C"};
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (v.rfind("QT_QPA_PLATFORM=", 0) && v.rfind("XDG_CONFIG_HOME=", 0) &&
            v.rfind("LC_ALL=", 0) && v.rfind("DISPLAY=", 0))
            env.push_back(v);
    }
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
            throw std::runtime_error("cannot start the program");
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            state.SkipWithError("the program did not end after its first paint");
    }
}

BENCHMARK(StartupToFirstPaint)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
