// --refresh: the reload with fetch of the "Aktualisieren" button, without a
// window, for keeping the PC history file current from a scheduled job.
// Exit codes: 0 done (also when nothing was new), 1 failed, 2 wrong
// options, 3 the central unit has no history file (nothing new yet), 4
// another refresh of the same history file kept running.
#include <algorithm>
#include <optional>
#include <ostream>

#include "app/cli/Cli.h"
#include "app/cli/CliArgs.h"
#include "app/cli/CliPrompter.h"
#include "app/cli/CliViewLoad.h"
#include "central/CentralDisplay.h"
#include "central/CentralLink.h"
#include "central/CentralTypes.h"
#include "central/CentralUrls.h"
#include "model/HistoryReader.h"
#include "model/Settings.h"
#include "model/Workspace.h"
#include "platform/Ansi.h"
#include "platform/Convert.h"
#include "platform/Files.h"
#include "platform/NativeHttpClient.h"
#include "platform/qt/QSettingsStore.h"

namespace chartlog {

namespace {

// Beside kExitFailed and kExitUsage.
constexpr int kExitNoCentralFile = 3;
constexpr int kExitBusy = 4;

// The boxes have no window here: their texts go to standard error with the
// program's prefix, as the command's own messages do.
class RefreshPrompter : public CliPrompter {
public:
    using CliPrompter::CliPrompter;
    ModalResult MessageBox(MsgType type, const std::string& text, int buttons) override {
        return CliPrompter::MessageBox(type, "chartlog: " + text, buttons);
    }
};

// MsgPn has no window here: its text goes to standard error.
class CliDisplay : public CentralDisplay {
public:
    explicit CliDisplay(std::ostream& err) : err_(err) {}
    void ShowLastDownload(long long, const std::string&) override {}
    void ShowMsgPn(const std::string& text) override { err_ << "chartlog: " << text << "\n"; }

private:
    std::ostream& err_;
};

// The stored history file, when the settings hold one.
std::string StoredHistFile(SettingsStore& store) {
    auto key = store.OpenRead(kProgramKey);
    return key ? key->ReadString("HISTFILE") : std::string();
}

bool HasLines(const Workspace& ws) {
    return ReadHistFile(ws, ws.HistFile, 0).Count > 0;
}

// What a refused merge means and how to go on.
void ExplainTimeCheck(const Workspace& ws, const RefreshReport& r, std::ostream& err) {
    const std::string first = DateTimeToStr(r.FirstNewTime, ws.FmtSettings);
    const std::string last = DateTimeToStr(r.LastEntryTime, ws.FmtSettings);
    err << "chartlog: the first new line on the central unit (" << first
        << ") is older than the last entry of " << ws.HistFile << " (" << last
        << "); nothing was merged and the central file was kept. Every refresh stops here "
           "until that is resolved: check the clock of the central unit, then remove the lines "
           "before "
        << last << " from its history file (or the file itself) and refresh again.\n";
}

}  // namespace

int CmdRefresh(const CliArgs& args, std::ostream& out, std::ostream& err) {
    constexpr int kMinTimeoutMs = 100;
    constexpr int kMaxTimeoutMs = 600000;
    const std::optional<int> mode = args.Int("mode", 0, 5),
                             type = args.Int("type", 0, kCentralTypeCount - 1),
                             timeout = args.Int("timeout", kMinTimeoutMs, kMaxTimeoutMs);

    Workspace ws;
    ApplySystemFormatSettings(ws);
    RefreshPrompter prompter(err);
    QSettingsStore store;
    WindowBounds bounds;
    ReadSettings(ws, store, bounds);
    const std::string storedHist = StoredHistFile(store);

    CliView view;
    if (auto v = args.Get("view"))
        view.ViewPath = *v;
    else
        view.ViewPath = ws.ViewFile;
    if (view.ViewPath.empty())
        throw UsageError("--refresh needs --view VIEW.HSV (no last view is stored)");
    if (!LoadCliView(ws, view, prompter, err)) return kExitFailed;

    // The history file the window would hold: the option, else the stored
    // one, else the one the view names.
    if (auto h = args.Get("history"))
        ws.HistFile = *h;
    else
        ws.HistFile = storedHist.empty() ? ws.HistFileEd : storedHist;
    if (mode) ws.RefreshMode = *mode;
    // A type given fills in its default paths, as choosing it in the window
    // does; paths given override them.
    if (type) CentralTypeCBClick(ws, *type);
    if (auto a = args.Get("address")) ws.IPAdrEd = Utf8ToAnsi(*a);
    if (auto p = args.Get("web-path")) ws.IPPathCentEd = Utf8ToAnsi(*p);
    if (auto p = args.Get("native-path")) ws.NativePathCentEd = Utf8ToAnsi(*p);
    // Without a data folder of its own the local copy lies beside the
    // history file rather than in the current or the root folder.
    const bool ownDataDir = !ws.DataDir.empty() && ws.DataDir != std::string(1, kPathDelim);
    ws.TempCentFile = (ownDataDir ? ws.DataDir : ExtractFilePath(ws.HistFile)) + kTempCentName;

    // The table as the window holds it when the button is pressed: its last
    // entry is what the merge's time check compares with.
    if (FileExists(ws.HistFile)) LoadHistory(ws, prompter);

    const int timeoutMs = timeout.value_or(kHttpTimeoutMs);
    NativeHttpClient http(timeoutMs, timeoutMs);
    CliDisplay display(err);
    CentralLink link(ws, http, prompter, display, {});
    link.Refresher().TimeoutMs = timeoutMs;
    // A refresh of the window or of another job ends within a few
    // time-outs (download and delete).
    link.Refresher().LockWaitMs = 4 * timeoutMs + 2000;
    ReloadReport reload = link.Reload(true);

    int code = 0;
    const RefreshReport& r = reload.Refresh;
    const std::string url = AnsiToUtf8(DownloadUrl(ws.IPAdrEd, ws.IPPathCentEd));
    const bool merging = ws.RefreshMode == 2 || ws.RefreshMode == 3;
    switch (r.Outcome) {
        case RefreshOutcome::DownloadFailed:
            if (r.NoCentralFile()) {
                err << "chartlog: the central unit has no history file at " << url
                    << " (nothing new since the last merge deleted it); the PC file was kept\n";
                code = kExitNoCentralFile;
            } else {
                err << "chartlog: download of " << url << " failed: " << r.Error
                    << "; nothing was changed\n";
                code = kExitFailed;
            }
            break;
        case RefreshOutcome::NothingFetched:
            err << "chartlog: " << url << " is empty, nothing fetched\n";
            break;
        case RefreshOutcome::TooSmall:
            err << "chartlog: " << url
                << " has fewer than 2 bytes in complete lines, the PC file was kept\n";
            break;
        case RefreshOutcome::TimeCheckFailed:
            ExplainTimeCheck(ws, r, err);
            code = kExitFailed;
            break;
        case RefreshOutcome::MergeFailed:
        case RefreshOutcome::ReplaceFailed:
            err << "chartlog: the history file " << ws.HistFile
                << " could not be updated; it was kept as it was"
                << (r.Error.empty() ? "" : " (" + r.Error + ")") << "\n";
            code = kExitFailed;
            break;
        case RefreshOutcome::Busy:
            err << "chartlog: " << r.Error
                << " (the window or another job); nothing was done, try again later\n";
            code = kExitBusy;
            break;
        case RefreshOutcome::Skipped:
            // Asked to fetch but told nowhere from: a job that never fetches
            // must not look like one that works.
            if (ws.RefreshMode < 4) {
                err << "chartlog: no web-server or native path of the central unit, nothing "
                       "fetched; give --type (its default paths) or --web-path and "
                       "--native-path\n";
                code = kExitFailed;
            }
            break;
        default:
            break;
    }
    if (r.UnfinishedLine)
        err << "chartlog: the last line of the central file is still being written; it was left "
               "out"
            << (merging ? " and the central file kept: the next refresh takes it" : "") << "\n";
    if (r.CentralChanged)
        err << "chartlog: the central file grew during the refresh; it was kept, and the next "
               "refresh takes the new lines\n";
    if (r.DeleteFailed)
        err << "chartlog: the merged lines are still on the central unit, whose file could not "
               "be deleted; the next refresh skips them and deletes it\n";
    if (reload.HistCount < 1 && !HasLines(ws)) code = kExitFailed;
    out << std::max(reload.HistCount, 0) << " entries loaded from " << ws.HistFile << "\n";
    return code;
}

}  // namespace chartlog
