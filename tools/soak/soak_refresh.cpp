// Refresh soak: refreshes as a user runs them for years, each one a new
// `chartlog --refresh` process (as a scheduled job runs it), against the
// stand-in central unit, whose history file keeps growing by lines with
// rising times (the last one now and then still being written) while faults
// of every kind are injected at random: the download answered 404 or 500,
// stalled, dropped, cut short with and without its Content-Length, or sent
// slowly; the delete answered 500 before or after deleting, or its
// connection dropped; the disk full; the process killed during its
// download. First the merge modes 2 and 3, then the overwrite modes 0 and 1,
// each on files of its own.
//
// After every refresh: every line the central unit ever completed is in the
// PC file or still in the central file, none twice, in order, no partial
// line in the PC file, merged lines ending in CR LF, no local copy left
// (one left by a killed process is gone after the next refresh), and a
// refresh without a fault takes every complete central line (never stuck).
// Exits 1 when any of that fails. `--in-process` runs the merge refreshes
// through one CentralLink instead, as the window's timer does.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "central/CentralDisplay.h"
#include "central/CentralLink.h"
#include "central/CentralTypes.h"
#include "model/HistoryReader.h"
#include "model/ViewFile.h"
#include "model/Workspace.h"
#include "platform/Convert.h"
#include "platform/NativeHttpClient.h"
#include "platform/Prompter.h"

#ifdef _WIN32
#define popen _popen
#define pclose _pclose
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;
using namespace chartlog;

namespace {

constexpr const char* kWebPath = "/addons/zentrovik/SDlogs/history.hst";
constexpr const char* kNativePath = "/media/usb0/history.hst";
const std::string kFirstPcLines[] = {"01.03.2024 10:00:00;OBJ1;1;", "01.03.2024 10:05:00;OBJ2;2;"};

struct Options {
    int MergeRefreshes = 500;
    int OverwriteRefreshes = 50;
    unsigned Seed = 1;
    int TimeoutMs = 400;
    double FaultRate = 0.6;
    double UnfinishedRate = 0.25;
    int CentralType = 0;
    bool InProcess = false;
    std::string Chartlog = CHARTLOG_BINARY;
};

// Answers every box with OK and keeps its text.
class CountingPrompter : public Prompter {
public:
    std::vector<std::string> Texts;
    ModalResult MessageBox(MsgType, const std::string& text, int) override {
        Texts.push_back(text);
        return ModalResult::OK;
    }
};

// The stand-in central unit as a child process.
class StandIn {
public:
    StandIn(const fs::path& root, const fs::path& control, const fs::path& log)
        : control_(control), log_(log) {
        const char* python = std::getenv("CHARTLOG_PYTHON");
#ifndef _WIN32
        std::string cmd = "exec ";
#else
        std::string cmd;
#endif
        cmd += std::string(python ? python : "python3") +
               " \"" CHARTLOG_SOURCE_DIR "/tools/standin/standin.py\" --root \"" + root.string() +
               "\" --control \"" + control.string() + "\" --log \"" + log.string() +
               "\" --stall-seconds 5 --slow-seconds 1.2 --exit-with-parent";
#ifndef _WIN32
        cmd += " 2>/dev/null";
#else
        cmd += " 2>NUL";
#endif
        pipe_ = popen(cmd.c_str(), "r");
        char line[64] = {};
        if (!pipe_ || !std::fgets(line, sizeof line, pipe_) || (port_ = std::atoi(line)) <= 0)
            throw std::runtime_error("cannot start the stand-in central unit");
    }
    ~StandIn() {
        SetFaults("quit");
        pclose(pipe_);
    }
    int Port() const {
        return port_;
    }
    // The last request that reached it: "METHOD path".
    std::string LastRequest() const {
        std::ifstream in(log_, std::ios::binary);
        std::string line, last;
        while (std::getline(in, line))
            if (!line.empty()) last = line;
        return last;
    }
    void SetFaults(const std::string& rules) const {
        fs::path temp = control_;
        temp += ".new";
        std::ofstream(temp, std::ios::trunc) << rules << "\n";
        fs::rename(temp, control_);
    }

private:
    fs::path control_;
    fs::path log_;
    FILE* pipe_ = nullptr;
    int port_ = 0;
};

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The complete lines of a text (without their CR LF or LF); `rest` gets
// what follows the last line feed.
std::vector<std::string> Lines(const std::string& text, std::string* rest = nullptr) {
    std::vector<std::string> out;
    size_t pos = 0;
    for (size_t lf; (lf = text.find('\n', pos)) != std::string::npos; pos = lf + 1) {
        std::string line = text.substr(pos, lf - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    if (rest) *rest = text.substr(pos);
    return out;
}

// How one refresh went.
struct RunResult {
    int Code = -1;             // the exit code; -1 when killed
    bool Killed = false;       // killed on purpose
    bool KilledInGet = false;  // ... during the GET of the download
    bool Hung = false;         // had to be killed after the wall limit
    std::string Err;           // standard error
};

// The faults, by what they hit.
const char* const kFaults[] = {
    // the download
    "404 file-head", "404 file-get", "500 file-head", "500 file-get", "stall file-head",
    "stall file-get", "stall-body file-get", "drop file-get", "cut file-get", "slow file-get",
    // the delete
    "500 action-head", "500 action-get", "del-500 action-get", "drop action-get",
    "del-drop action-get", "stall action-get",
    // the process and the disk
    "kill", "disk-full"};

bool IsDownloadFault(const std::string& f) {
    return f.find("file-") != std::string::npos;
}
bool IsDeleteFault(const std::string& f) {
    return f.find("action-") != std::string::npos;
}

class Soak {
public:
    Soak(const Options& opt, const fs::path& dir, StandIn& server)
        : opt_(opt), dir_(dir), server_(server), rng_(opt.Seed) {}

    // Runs `count` refreshes in `modes`; false when an invariant failed.
    void Phase(bool merge, int count);
    void Report(double secs) const;
    bool Held() const { return problems_.empty(); }

private:
    struct Files {
        fs::path Pc, Central, Copy, View;
        std::vector<std::string> Written;  // every line the central unit completed
        std::unordered_map<std::string, size_t> Index;
        std::string Unfinished;    // the line the central unit is writing ...
        size_t UnfinishedCut = 0;  // ... of which it has written this much
    };

    void Grow(Files& f, bool unfinished);
    RunResult RunProcess(const Files& f, int mode, const std::string& fault);
    RunResult RunInProcess(Files& f, int mode, const std::string& fault);
    void Check(const Files& f, bool merge, bool clean, const std::vector<std::string>& before,
               const RunResult& r, int i);
    // A failed invariant of one kind; `line`, when given, is counted once
    // however often it is seen again.
    void Problem(const std::string& where, const std::string& kind, const std::string& detail = "",
                 const std::string& line = "") {
        if (!line.empty() && !seen_[kind].insert(line).second) return;
        if (problems_.size() < 20) problems_.push_back(where + kind + detail);
        ++problemCount_;
        ++kinds_[kind];
    }

    const Options& opt_;
    fs::path dir_;
    StandIn& server_;
    std::mt19937 rng_;
    TDateTime t_ = EncodeDateTime(2024, 3, 1, 10, 5, 0);
    std::map<std::string, int> injected_, tookEffect_, exitCodes_;
    int refreshes_ = 0, unfinishedRuns_ = 0, killsInGet_ = 0, copiesLeftByKills_ = 0;
    int timeChecks_ = 0;
    std::vector<std::string> problems_;
    int problemCount_ = 0;
    std::map<std::string, int> kinds_;
    std::map<std::string, std::unordered_set<std::string>> seen_;
    std::unique_ptr<Workspace> ws_;  // --in-process
    std::unique_ptr<NativeHttpClient> http_;
    std::unique_ptr<CountingPrompter> prompter_;
    std::unique_ptr<NullCentralDisplay> display_;
    std::unique_ptr<CentralLink> link_;
};

// "dd.mm.yyyy/hh:nn:ss", as the control program writes it.
std::string TimeText(TDateTime t) {
    DateParts d = DecodeDate(t);
    TimeParts tp = DecodeTime(t + 0.5 / kSecondsPerDay);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d/%02d:%02d:%02d", d.Day, d.Month, d.Year, tp.Hour,
                  tp.Minute, tp.Second);
    return buf;
}

// A new line with a rising time, as the control program writes it.
std::string NextLine(TDateTime& t, std::mt19937& rng, size_t number) {
    t += std::uniform_int_distribution<int>(1, 40)(rng) / kSecondsPerDay;
    return TimeText(t) + ";OBJ" + std::to_string(std::uniform_int_distribution<int>(1, 5)(rng)) +
           ";" + std::to_string(number) + ";";
}

// The control program completes the line it was writing, appends a few
// lines, and now and then is caught writing the next one.
void Soak::Grow(Files& f, bool unfinished) {
    std::string add;
    auto complete = [&f](const std::string& line) {
        f.Index.emplace(line, f.Written.size());
        f.Written.push_back(line);
    };
    if (!f.Unfinished.empty()) {
        add += f.Unfinished.substr(f.UnfinishedCut) + "\n";
        complete(f.Unfinished);
        f.Unfinished.clear();
    }
    const int grow = std::uniform_int_distribution<int>(0, 6)(rng_);
    for (int k = 0; k < grow; ++k) {
        const std::string line = NextLine(t_, rng_, f.Written.size());
        add += line + "\n";
        complete(line);
    }
    if (unfinished) {
        f.Unfinished = NextLine(t_, rng_, f.Written.size());
        f.UnfinishedCut = std::uniform_int_distribution<size_t>(1, f.Unfinished.size())(rng_);
        add += f.Unfinished.substr(0, f.UnfinishedCut);
    }
    if (!add.empty()) std::ofstream(f.Central, std::ios::binary | std::ios::app) << add;
}

#ifndef _WIN32
RunResult Soak::RunProcess(const Files& f, int mode, const std::string& fault) {
    const std::vector<std::string> args = {
        opt_.Chartlog,   "--refresh",
        "--mode",        std::to_string(mode),
        "--view",        f.View.string(),
        "--history",     f.Pc.string(),
        "--type",        std::to_string(opt_.CentralType),
        "--address",     "127.0.0.1:" + std::to_string(server_.Port()),
        "--web-path",    kWebPath,
        "--native-path", kNativePath,
        "--timeout",     std::to_string(opt_.TimeoutMs)};
    rlim_t fileLimit = 0;
    if (fault == "disk-full") {
        std::error_code ec;
        auto pcSize = fs::exists(f.Pc) ? fs::file_size(f.Pc, ec) : 0;
        auto copySize = fs::exists(f.Central) ? fs::file_size(f.Central, ec) : 0;
        // Room for the download, not for all of the merge.
        fileLimit = std::max<rlim_t>(pcSize, copySize) +
                    static_cast<rlim_t>(std::uniform_int_distribution<int>(0, 60)(rng_));
    }
    const int killAfterMs =
        fault == "kill" ? std::uniform_int_distribution<int>(30, 1000)(rng_) : -1;
    const fs::path errFile = dir_ / "stderr.txt";
    const std::string config = (dir_ / "config").string();
    const std::string home = dir_.string();

    RunResult r;
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("cannot start chartlog");
    if (pid == 0) {
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        setenv("HOME", home.c_str(), 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        int out = open("/dev/null", O_WRONLY);
        int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) dup2(out, 1);
        if (err >= 0) dup2(err, 2);
        if (fileLimit > 0) {
            rlimit l{};
            getrlimit(RLIMIT_FSIZE, &l);
            l.rlim_cur = fileLimit;
            setrlimit(RLIMIT_FSIZE, &l);
        }
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    const auto start = std::chrono::steady_clock::now();
    const int wallLimitMs = 8 * opt_.TimeoutMs + 30000;
    int status = 0;
    for (;;) {
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count();
        if ((killAfterMs >= 0 && ms >= killAfterMs) || ms >= wallLimitMs) {
            // The download's GET was the last request, and the slow body
            // takes longer than the kill came after it.
            r.KilledInGet = server_.LastRequest() == std::string("GET ") + kWebPath;
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            r.Killed = killAfterMs >= 0 && ms >= killAfterMs;
            r.Hung = !r.Killed;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (WIFEXITED(status)) {
        r.Code = WEXITSTATUS(status);
        r.Killed = r.Hung = r.KilledInGet = false;  // it ended before the kill
    }
    r.Err = ReadAll(errFile);
    return r;
}
#else
// Windows: the process runs to its end; no kills, no disk-full limit.
RunResult Soak::RunProcess(const Files& f, int mode, const std::string&) {
    const fs::path errFile = dir_ / "stderr.txt";
    std::string cmd = "\"\"" + opt_.Chartlog + "\" --refresh --mode " + std::to_string(mode) +
                      " --view \"" + f.View.string() + "\" --history \"" + f.Pc.string() +
                      "\" --type " + std::to_string(opt_.CentralType) +
                      " --address 127.0.0.1:" + std::to_string(server_.Port()) + " --web-path " +
                      kWebPath + " --native-path " + kNativePath + " --timeout " +
                      std::to_string(opt_.TimeoutMs) + " >NUL 2>\"" + errFile.string() + "\"\"";
    RunResult r;
    r.Code = std::system(cmd.c_str());
    r.Err = ReadAll(errFile);
    return r;
}
#endif

// The window's way: one link for every refresh, the table reloaded after.
RunResult Soak::RunInProcess(Files& f, int mode, const std::string&) {
    if (!link_) {
        ws_ = std::make_unique<Workspace>();
        ws_->FmtSettings = FormatSettings::German();
        for (int k = 1; k <= 5; ++k)
            ws_->HistObjs.Add(std::make_unique<THistObj>("OBJ" + std::to_string(k)));
        CentralTypeCBClick(*ws_, opt_.CentralType);
        ws_->IPAdrEd = "127.0.0.1:" + std::to_string(server_.Port());
        ws_->IPPathCentEd = kWebPath;
        ws_->NativePathCentEd = kNativePath;
        ws_->HistFile = f.Pc.string();
        ws_->TempCentFile = f.Copy.string();
        http_ = std::make_unique<NativeHttpClient>(opt_.TimeoutMs, opt_.TimeoutMs);
        prompter_ = std::make_unique<CountingPrompter>();
        display_ = std::make_unique<NullCentralDisplay>();
        link_ = std::make_unique<CentralLink>(*ws_, *http_, *prompter_, *display_,
                                              std::function<void()>{});
        link_->Refresher().TimeoutMs = opt_.TimeoutMs;
        LoadHistory(*ws_, *prompter_);
    }
    ws_->RefreshMode = mode;
    prompter_->Texts.clear();
    ReloadReport rep = link_->Reload(true);
    RunResult r;
    const RefreshReport& o = rep.Refresh;
    r.Code =
        o.NoCentralFile() ? 3
        : (o.Outcome == RefreshOutcome::DownloadFailed ||
           o.Outcome == RefreshOutcome::TimeCheckFailed ||
           o.Outcome == RefreshOutcome::MergeFailed || o.Outcome == RefreshOutcome::ReplaceFailed)
            ? 1
            : 0;
    for (const auto& t : prompter_->Texts) r.Err += t + "\n";
    if (o.Outcome == RefreshOutcome::DownloadFailed)
        r.Err += "download of the central file failed\n";
    if (o.DeleteFailed) r.Err += "the merged lines are still on the central unit\n";
    if (!o.Error.empty()) r.Err += o.Error + "\n";
    return r;
}

void Soak::Check(const Files& f, bool merge, bool clean, const std::vector<std::string>& before,
                 const RunResult& r, int i) {
    const std::string where =
        (merge ? "merge refresh " : "overwrite refresh ") + std::to_string(i) + ": ";
    const std::string pcText = ReadAll(f.Pc);
    std::string rest;
    const std::vector<std::string> pcLines = Lines(pcText, &rest);
    if (!rest.empty()) Problem(where, "the PC file ends inside a line");
    if (merge) {
        for (size_t p = pcText.find('\n'); p != std::string::npos; p = pcText.find('\n', p + 1))
            if (p == 0 || pcText[p - 1] != '\r') {
                Problem(where, "a line of the PC file ends in LF only");
                break;
            }
    }
    std::vector<bool> inPc(f.Written.size(), false);
    long long last = -1;
    for (const auto& line : pcLines) {
        auto it = f.Index.find(line);
        if (it == f.Index.end()) {
            if (line != kFirstPcLines[0] && line != kFirstPcLines[1])
                Problem(where, "partial or unknown line in the PC file", ": " + line, line);
            continue;
        }
        if (inPc[it->second]) Problem(where, "line twice in the PC file", ": " + line, line);
        inPc[it->second] = true;
        if (static_cast<long long>(it->second) <= last)
            Problem(where, "line out of order in the PC file", ": " + line, line);
        last = static_cast<long long>(it->second);
    }
    std::unordered_set<std::string> central;
    for (const auto& line : Lines(ReadAll(f.Central))) central.insert(line);
    for (size_t k = 0; k < f.Written.size(); ++k)
        if (!inPc[k] && !central.count(f.Written[k]))
            Problem(where, "line lost", ": " + f.Written[k], f.Written[k]);
    // Never stuck: a refresh without a fault takes every complete line.
    if (clean && !r.Killed) {
        for (const auto& line : before) {
            auto it = f.Index.find(line);
            if (it != f.Index.end() && !inPc[it->second]) {
                Problem(where, "a refresh without a fault left a line on the central unit",
                        " (" + std::to_string(r.Code) + "): " + r.Err);
                break;
            }
        }
        if (r.Code != 0 && r.Code != 3)
            Problem(where, "a refresh without a fault failed",
                    " (" + std::to_string(r.Code) + "): " + r.Err);
    }
    if (r.Err.find("Zeitprüfung") != std::string::npos) {
        ++timeChecks_;
        Problem(where, "the time check refused the merge", ": " + r.Err);
    }
    if (r.Hung) Problem(where, "the refresh hung and was killed");
    if (!r.Killed) {
        if (fs::exists(f.Copy)) Problem(where, "the local copy was left");
        if (fs::exists(f.Pc.string() + ".new~")) Problem(where, "the new PC file was left");
    }
}

void Soak::Phase(bool merge, int count) {
    Files f;
    const fs::path folder = dir_ / (merge ? "merge" : "overwrite");
    fs::create_directories(folder);
    f.Pc = folder / "pc.hst";
    f.Central = dir_ / "central" / "history.hst";
    f.Copy = folder / kTempCentName;
    f.View = folder / "view.HSV";
    fs::remove(f.Central);
    {
        Workspace ws;
        for (int k = 1; k <= 5; ++k)
            ws.HistObjs.Add(std::make_unique<THistObj>("OBJ" + std::to_string(k)));
        if (!SaveViewFile(ws, f.View.string())) throw std::runtime_error("cannot write the view");
    }
    // The PC file holds two lines up to 10:05.
    std::ofstream(f.Pc, std::ios::binary) << kFirstPcLines[0] << "\r\n"
                                          << kFirstPcLines[1] << "\r\n";
    // Where the copy lies: beside the history file (no data folder is set).
    std::uniform_real_distribution<double> coin(0, 1);
    bool lastKilled = false;
    for (int i = 0; i < count; ++i) {
        const bool unfinished = coin(rng_) < opt_.UnfinishedRate;
        Grow(f, unfinished);
        std::string fault;
        if (coin(rng_) < opt_.FaultRate) {
            fault = kFaults[std::uniform_int_distribution<size_t>(0, std::size(kFaults) - 1)(rng_)];
            // The overwrite modes delete nothing; the window's way is not killed.
            while ((!merge && IsDeleteFault(fault)) ||
                   (opt_.InProcess && (fault == "kill" || fault == "disk-full")))
                fault =
                    kFaults[std::uniform_int_distribution<size_t>(0, std::size(kFaults) - 1)(rng_)];
#ifdef _WIN32
            if (fault == "kill" || fault == "disk-full") fault.clear();
#endif
        }
        if (!fault.empty()) ++injected_[fault];
        if (unfinished) ++unfinishedRuns_;
        server_.SetFaults(fault == "kill"        ? "slow file-get 1"
                          : fault == "disk-full" ? ""
                          : fault.empty()        ? ""
                                                 : fault + " 1");
        const std::vector<std::string> before = Lines(ReadAll(f.Central));
        const bool copyBefore = fs::exists(f.Copy);
        const int mode = merge ? std::uniform_int_distribution<int>(2, 3)(rng_)
                               : std::uniform_int_distribution<int>(0, 1)(rng_);
        RunResult r =
            opt_.InProcess && merge ? RunInProcess(f, mode, fault) : RunProcess(f, mode, fault);
        ++refreshes_;
        if (r.Killed) {
            ++exitCodes_["killed"];
            if (r.KilledInGet) ++killsInGet_;
            ++tookEffect_[fault];
        } else {
            ++exitCodes_[std::to_string(r.Code)];
        }
        if (lastKilled && copyBefore) ++copiesLeftByKills_;
        lastKilled = r.Killed && fs::exists(f.Copy);

        // Whether the fault showed in the outcome.
        if (!r.Killed && !fault.empty()) {
            const bool failedDownload =
                r.Code == 3 || (r.Code == 1 && r.Err.find("download of") != std::string::npos);
            const bool failedDelete = r.Err.find("still on the central unit") != std::string::npos;
            if ((IsDownloadFault(fault) && fault != "slow file-get" && failedDownload) ||
                (fault == "slow file-get" && r.Code == 0) ||
                (IsDeleteFault(fault) && failedDelete) ||
                (fault == "disk-full" && r.Code == 1 && !failedDownload))
                ++tookEffect_[fault];
        }
        Check(f, merge, fault.empty() || fault == "slow file-get", before, r, i);
    }
    // The end: refreshes without a fault until the central unit holds no
    // complete line that the PC file lacks; at most a few.
    server_.SetFaults("");
    for (int k = 0; k < 3; ++k) {
        const std::vector<std::string> before = Lines(ReadAll(f.Central));
        RunResult r = opt_.InProcess && merge ? RunInProcess(f, merge ? 2 : 0, "")
                                              : RunProcess(f, merge ? 2 : 0, "");
        Check(f, merge, true, before, r, count + k);
    }
    // Nothing but the PC file, its state and lock files and the view is
    // left beside them.
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name != "pc.hst" && name != "pc.hst.state" && name != "pc.hst.lock" &&
            name != "view.HSV")
            Problem(merge ? "merge: " : "overwrite: ", "a file was left", ": " + name);
    }
    if (!merge) {
        // The PC file is the central file's complete lines.
        std::string rest;
        if (Lines(ReadAll(f.Pc)) != Lines(ReadAll(f.Central), &rest))
            Problem("overwrite: ", "the PC file is not the central file after the last refresh");
    } else {
        std::string rest;
        if (!Lines(ReadAll(f.Central), &rest).empty())
            Problem("merge: ",
                    "complete lines are left on the central unit after the last refresh");
    }
    link_.reset();
}

void Soak::Report(double secs) const {
    std::cout << "refreshes:        " << refreshes_ << " (" << opt_.MergeRefreshes
              << " merge, mode 2 or 3; " << opt_.OverwriteRefreshes
              << " overwrite, mode 0 or 1; each "
              << (opt_.InProcess ? "merge one in the window's link, the rest " : "")
              << "a new process; type " << opt_.CentralType << ", seed " << opt_.Seed
              << ", time-out " << opt_.TimeoutMs << " ms)\n";
    std::cout << "exit codes:      ";
    for (const auto& [code, n] : exitCodes_) std::cout << " " << code << "=" << n;
    std::cout << "\nunfinished last line on the central unit: " << unfinishedRuns_
              << " refreshes\n";
    std::cout << "faults (injected / took effect):\n";
    for (const char* f : kFaults) {
        auto in = injected_.find(f);
        auto hit = tookEffect_.find(f);
        std::cout << "  " << f << ": " << (in == injected_.end() ? 0 : in->second) << " / "
                  << (hit == tookEffect_.end() ? 0 : hit->second) << "\n";
    }
    std::cout << "kills during the GET of the download: " << killsInGet_
              << "; copies left by a kill and removed by the next refresh: " << copiesLeftByKills_
              << "\n";
    std::cout << "elapsed:          " << secs << " s\n";
    if (problems_.empty()) {
        std::cout << "invariants: all hold (nothing lost, nothing twice, no partial line, CR LF, "
                     "never stuck, no copy left)\n";
    } else {
        std::cout << problemCount_ << " problems:\n";
        for (const auto& [kind, n] : kinds_) std::cout << "  " << kind << ": " << n << "\n";
        std::cout << "the first:\n";
        for (const auto& p : problems_) std::cout << "FAILED: " << p << "\n";
    }
}

bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : "0"; };
        if (a == "--merge")
            o.MergeRefreshes = std::atoi(next());
        else if (a == "--overwrite")
            o.OverwriteRefreshes = std::atoi(next());
        else if (a == "--seed")
            o.Seed = static_cast<unsigned>(std::atol(next()));
        else if (a == "--timeout-ms")
            o.TimeoutMs = std::atoi(next());
        else if (a == "--fault-rate")
            o.FaultRate = std::atof(next());
        else if (a == "--unfinished-rate")
            o.UnfinishedRate = std::atof(next());
        else if (a == "--type")
            o.CentralType = std::atoi(next());
        else if (a == "--chartlog")
            o.Chartlog = next();
        else if (a == "--in-process")
            o.InProcess = true;
        else {
            std::cout << "Usage: chartlog-soak-refresh [--merge N (500)] [--overwrite N (50)]\n"
                         "       [--seed S (1)] [--timeout-ms MS (400)] [--fault-rate 0..1 (0.6)]\n"
                         "       [--unfinished-rate 0..1 (0.25)] [--type 0..4] [--chartlog PATH]\n"
                         "       [--in-process]\n";
            return false;
        }
    }
    return o.MergeRefreshes >= 0 && o.OverwriteRefreshes >= 0 && o.TimeoutMs > 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!ParseArgs(argc, argv, opt)) return 2;
#ifndef _WIN32
    signal(SIGXFSZ, SIG_IGN);  // the disk-full fault: inherited by the children
#endif
    const fs::path dir =
        fs::temp_directory_path() / ("chartlog-soak-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir / "central");
    fs::create_directories(dir / "config");
    const auto started = std::chrono::steady_clock::now();
    bool held = false;
    {
        StandIn server(dir / "central", dir / "control", dir / "requests.log");
        Soak soak(opt, dir, server);
        if (opt.MergeRefreshes > 0) soak.Phase(true, opt.MergeRefreshes);
        if (opt.OverwriteRefreshes > 0) soak.Phase(false, opt.OverwriteRefreshes);
        soak.Report(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        held = soak.Held();
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    return held ? 0 : 1;
}
