// Refresh soak: at least 200 merge-mode reloads (as the timer runs them)
// against the stand-in central unit, whose history file keeps growing by
// lines with rising times while faults are injected at random. Afterwards
// every line written on the central unit must be in the PC history file or
// still on the central unit, none twice in the PC file, no partial line,
// and the PC file's lines in the order they were written.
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
#include <unordered_map>
#include <vector>

#include "central/CentralDisplay.h"
#include "central/CentralLink.h"
#include "central/CentralTypes.h"
#include "model/Workspace.h"
#include "platform/Convert.h"
#include "platform/NativeHttpClient.h"
#include "platform/Prompter.h"

#ifdef __linux__
#include <signal.h>
#include <sys/resource.h>
#endif

#ifdef _WIN32
#define popen _popen
#define pclose _pclose
#endif

namespace fs = std::filesystem;
using namespace chartlog;

namespace {

struct Options {
    int Refreshes = 250;
    unsigned Seed = 1;
    int TimeoutMs = 300;
    double FaultRate = 0.4;
    int CentralType = 0;
};

// Counts the boxes; answers OK.
class CountingPrompter : public Prompter {
public:
    std::vector<std::string> Texts;
    ModalResult MessageBox(MsgType, const std::string& text, int) override {
        Texts.push_back(text);
        return ModalResult::OK;
    }
};

class CountingDisplay : public CentralDisplay {
public:
    int Downloads = 0;
    int MsgPn = 0;
    void ShowLastDownload(long long, const std::string&) override { ++Downloads; }
    void ShowMsgPn(const std::string&) override { ++MsgPn; }
};

// The stand-in central unit as a child process.
class StandIn {
public:
    StandIn(const fs::path& root, const fs::path& control) : control_(control) {
        const char* python = std::getenv("CHARTLOG_PYTHON");
#ifdef _WIN32
        const std::string shell = "";
        const std::string noErrors = " 2>NUL";
#else
        const std::string shell = "exec ";
        const std::string noErrors = " 2>/dev/null";
#endif
        std::string cmd = shell + std::string(python ? python : "python3") +
                          " \"" CHARTLOG_SOURCE_DIR "/tools/standin/standin.py\" --root \"" +
                          root.string() + "\" --control \"" + control.string() +
                          "\" --stall-seconds 5 --exit-with-parent" + noErrors;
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
    void SetFaults(const std::string& rules) const {
        fs::path temp = control_;
        temp += ".new";
        std::ofstream(temp, std::ios::trunc) << rules << "\n";
        fs::rename(temp, control_);
    }

private:
    fs::path control_;
    FILE* pipe_ = nullptr;
    int port_ = 0;
};

// "dd.mm.yyyy hh:nn:ss", as the control program writes it.
std::string TimeText(TDateTime t) {
    DateParts d = DecodeDate(t);
    TimeParts tp = DecodeTime(t + 0.5 / kSecondsPerDay);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d %02d:%02d:%02d", d.Day, d.Month, d.Year, tp.Hour,
                  tp.Minute, tp.Second);
    return buf;
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Lines of a file; `complete` is false when it ends inside a line.
std::vector<std::string> Lines(const std::string& text, bool& complete) {
    std::vector<std::string> out;
    size_t pos = 0;
    for (size_t lf; (lf = text.find('\n', pos)) != std::string::npos; pos = lf + 1) {
        std::string line = text.substr(pos, lf - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    complete = pos == text.size();
    return out;
}

#ifdef __linux__
// Makes writes past `bytes` fail, as a full disk does.
class DiskFull {
public:
    explicit DiskFull(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit l = old_;
        l.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &l);
    }
    ~DiskFull() { setrlimit(RLIMIT_FSIZE, &old_); }

private:
    rlimit old_{};
};
#endif

const char* const kFaults[] = {
    "drop file-get",  "stall file-get",  "stall-body file-get", "stall file-head",
    "404 file-head",  "404 file-get",    "500 file-head",       "500 file-get",
    "500 action-get", "404 action-head", "drop action-get",     "stall action-get",
#ifdef __linux__
    "disk-full",
#endif
};

bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : "0"; };
        if (a == "--refreshes")
            o.Refreshes = std::atoi(next());
        else if (a == "--seed")
            o.Seed = static_cast<unsigned>(std::atol(next()));
        else if (a == "--timeout-ms")
            o.TimeoutMs = std::atoi(next());
        else if (a == "--fault-rate")
            o.FaultRate = std::atof(next());
        else if (a == "--type")
            o.CentralType = std::atoi(next());
        else {
            std::cout << "Usage: chartlog-soak-refresh [--refreshes N (250)] [--seed S (1)]\n"
                         "       [--timeout-ms MS (300)] [--fault-rate 0..1 (0.4)] [--type 0..4]\n";
            return false;
        }
    }
    return o.Refreshes > 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!ParseArgs(argc, argv, opt)) return 2;
#ifdef __linux__
    signal(SIGXFSZ, SIG_IGN);
#endif
    std::mt19937 rng(opt.Seed);
    const fs::path dir =
        fs::temp_directory_path() / ("chartlog-soak-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir / "central");
    fs::create_directories(dir / "pc");
    const auto started = std::chrono::steady_clock::now();
    int exitCode = 0;
    {
        StandIn server(dir / "central", dir / "control");
        const std::vector<std::string> objects = {"OBJ1", "OBJ2", "OBJ3", "OBJ4", "OBJ5"};

        Workspace ws;
        ws.FmtSettings = FormatSettings::German();
        for (const auto& name : objects) ws.HistObjs.Add(std::make_unique<THistObj>(name));
        ws.RefreshMode = 3;
        CentralTypeCBClick(ws, opt.CentralType);
        ws.IPAdrEd = "127.0.0.1:" + std::to_string(server.Port());
        ws.DataDir = (dir / "pc").string() + "/";
        ws.HistFile = (dir / "pc" / "history.hst").string();
        ws.TempCentFile = ws.DataDir + kTempCentName;

        NativeHttpClient http(opt.TimeoutMs, opt.TimeoutMs);
        CountingPrompter prompter;
        CountingDisplay display;
        CentralLink link(ws, http, prompter, display, {});
        link.TimeoutMs = opt.TimeoutMs;

        const fs::path central = dir / "central" / "history.hst";
        std::vector<std::string> written;  // every line the central unit got, in order
        TDateTime t = EncodeDateTime(2024, 1, 1, 0, 0, 0);
        std::map<std::string, int> injected, hit, outcomes;
        const char* outcomeNames[] = {"Skipped",         "Busy",        "DownloadFailed",
                                      "NothingFetched",  "TooSmall",    "Overwritten",
                                      "Merged",          "Moved",       "AlreadyMerged",
                                      "TimeCheckFailed", "MergeFailed", "ReplaceFailed"};
        int deleteFailed = 0;
        size_t boxesSeen = 0;
        std::vector<std::string> unexpectedBoxes;
        std::uniform_real_distribution<double> coin(0, 1);

        for (int i = 0; i < opt.Refreshes; ++i) {
            // The control program appends a few lines with rising times.
            int grow = std::uniform_int_distribution<int>(0, 6)(rng);
            if (grow > 0) {
                std::ofstream out(central, std::ios::binary | std::ios::app);
                for (int k = 0; k < grow; ++k) {
                    t += std::uniform_int_distribution<int>(1, 40)(rng) / kSecondsPerDay;
                    std::string line =
                        TimeText(t) + ";" +
                        objects[std::uniform_int_distribution<size_t>(0, objects.size() - 1)(rng)] +
                        ";" + std::to_string(written.size()) + ";";
                    out << line << "\n";
                    written.push_back(line);
                }
            }

            std::string fault;
            if (coin(rng) < opt.FaultRate)
                fault =
                    kFaults[std::uniform_int_distribution<size_t>(0, std::size(kFaults) - 1)(rng)];
            server.SetFaults(fault.empty() || fault == "disk-full" ? "" : fault + " 1");
            if (!fault.empty()) ++injected[fault];

            ReloadReport r;
#ifdef __linux__
            if (fault == "disk-full") {
                std::error_code ec;
                auto pcSize = fs::exists(ws.HistFile) ? fs::file_size(ws.HistFile, ec) : 0;
                auto copySize = fs::exists(central) ? fs::file_size(central, ec) : 0;
                // Room for the download, not for all of the merge.
                rlim_t room = std::max<rlim_t>(pcSize, copySize) +
                              std::uniform_int_distribution<int>(0, 60)(rng);
                DiskFull full(room);
                r = link.Reload(true);
            } else
#endif
                r = link.Reload(true);

            // Before the first take-over there is no PC file to load; the
            // box saying so is expected. Any other box is not.
            for (size_t k = boxesSeen; k < prompter.Texts.size(); ++k)
                if (prompter.Texts[k].rfind("Datei nicht gefunden", 0) != 0 ||
                    fs::exists(ws.HistFile))
                    unexpectedBoxes.push_back(prompter.Texts[k]);
            boxesSeen = prompter.Texts.size();

            const RefreshOutcome o = r.Refresh.Outcome;
            ++outcomes[outcomeNames[static_cast<int>(o)]];
            if (r.Refresh.DeleteFailed) ++deleteFailed;
            const bool fileFault = fault.find("file-") != std::string::npos;
            const bool actionFault = fault.find("action-") != std::string::npos;
            if ((fileFault && o == RefreshOutcome::DownloadFailed) ||
                (actionFault && r.Refresh.DeleteFailed) ||
                (fault == "disk-full" && o == RefreshOutcome::MergeFailed))
                ++hit[fault];
        }

        // Invariants.
        bool complete = true;
        const std::string pcText = ReadAll(ws.HistFile);
        const std::vector<std::string> pcLines = Lines(pcText, complete);
        bool centralComplete = true;
        const std::vector<std::string> centralLines = Lines(ReadAll(central), centralComplete);
        std::unordered_map<std::string, size_t> index;
        for (size_t k = 0; k < written.size(); ++k) index.emplace(written[k], k);

        std::vector<std::string> problems;
        if (!complete) problems.push_back("the PC file ends inside a line");
        std::vector<bool> inPc(written.size(), false), inCentral(written.size(), false);
        long long unknown = 0, twice = 0, outOfOrder = 0;
        long long last = -1;
        for (const auto& line : pcLines) {
            auto it = index.find(line);
            if (it == index.end()) {
                ++unknown;
                continue;
            }
            if (inPc[it->second]) ++twice;
            inPc[it->second] = true;
            if (static_cast<long long>(it->second) <= last) ++outOfOrder;
            last = static_cast<long long>(it->second);
        }
        for (const auto& line : centralLines) {
            auto it = index.find(line);
            if (it != index.end()) inCentral[it->second] = true;
        }
        long long lost = 0, stillCentral = 0;
        for (size_t k = 0; k < written.size(); ++k) {
            if (!inPc[k] && !inCentral[k]) ++lost;
            if (!inPc[k] && inCentral[k]) ++stillCentral;
        }
        if (unknown)
            problems.push_back(std::to_string(unknown) +
                               " partial or unknown lines in the PC file");
        if (twice) problems.push_back(std::to_string(twice) + " lines twice in the PC file");
        if (outOfOrder) problems.push_back(std::to_string(outOfOrder) + " lines out of order");
        if (lost) problems.push_back(std::to_string(lost) + " lines lost");
        if (!unexpectedBoxes.empty())
            problems.push_back(std::to_string(unexpectedBoxes.size()) +
                               " message boxes, first: " + unexpectedBoxes.front());
        if (ws.HistCount != static_cast<int>(pcLines.size()))
            problems.push_back("the table holds " + std::to_string(ws.HistCount) + " of " +
                               std::to_string(pcLines.size()) + " lines");

        const double secs =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::cout << "refreshes:            " << opt.Refreshes << " (merge mode 3, type "
                  << opt.CentralType << ", seed " << opt.Seed << ", time-out " << opt.TimeoutMs
                  << " ms)\n";
        std::cout << "lines written:        " << written.size() << "\n";
        std::cout << "lines in the PC file: " << pcLines.size() << "\n";
        std::cout << "lines only central:   " << stillCentral << "\n";
        std::cout << "outcomes:";
        for (const auto& [name, n] : outcomes) std::cout << " " << name << "=" << n;
        std::cout << "\ncentral deletes failed: " << deleteFailed << " (MsgPn shown "
                  << display.MsgPn << " times)\n";
        std::cout << "faults (injected / took effect):\n";
        for (const char* f : kFaults)
            std::cout << "  " << f << ": " << injected[f] << " / " << hit[f] << "\n";
        std::cout << "elapsed:              " << secs << " s\n";
        if (problems.empty()) {
            std::cout << "invariants: all hold\n";
        } else {
            for (const auto& p : problems) std::cout << "FAILED: " << p << "\n";
            exitCode = 1;
        }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    return exitCode;
}
