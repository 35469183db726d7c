// --refresh: the reload with fetch of the "Aktualisieren" button, without a
// window, for keeping the PC history file current from a scheduled job.
#include <algorithm>
#include <optional>
#include <ostream>

#include "app/Cli.h"
#include "app/CliPrompter.h"
#include "app/CliViewLoad.h"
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

// MsgPn has no window here: its text goes to standard error.
class CliDisplay : public CentralDisplay {
public:
    explicit CliDisplay(std::ostream& err) : err_(err) {}
    void ShowLastDownload(long long, const std::string&) override {}
    void ShowMsgPn(const std::string& text) override { err_ << "chartlog: " << text << "\n"; }

private:
    std::ostream& err_;
};

// Reads a whole-number option within [lo, hi]; false with a message when
// it is given but not such a number.
bool IntOption(const CliArgs& args, const char* name, int lo, int hi, std::optional<int>& out,
               std::ostream& err) {
    auto text = args.Get(name);
    if (!text) return true;
    int value = 0;
    if (!TryStrToInt(*text, value) || value < lo || value > hi) {
        err << "chartlog: --" << name << " needs a whole number from " << lo << " to " << hi
            << "\n";
        return false;
    }
    out = value;
    return true;
}

// The stored history file, when the settings hold one.
std::string StoredHistFile(SettingsStore& store) {
    auto key = store.OpenRead(kProgramKey);
    return key ? key->ReadString("HISTFILE") : std::string();
}

bool HasLines(const Workspace& ws) {
    return ReadHistFile(ws, ws.HistFile, 0).Count > 0;
}

}  // namespace

int CmdRefresh(const CliArgs& args, std::ostream& out, std::ostream& err) {
    std::optional<int> mode, type;
    if (!IntOption(args, "mode", 0, 5, mode, err) ||
        !IntOption(args, "type", 0, kCentralTypeCount - 1, type, err))
        return 2;

    Workspace ws;
    ApplySystemFormatSettings(ws);
    CliPrompter prompter(err);
    QSettingsStore store;
    WindowBounds bounds;
    ReadSettings(ws, store, bounds);
    const std::string storedHist = StoredHistFile(store);

    CliView view;
    if (auto v = args.Get("view"))
        view.ViewPath = CliPath(*v);
    else
        view.ViewPath = ws.ViewFile;
    if (view.ViewPath.empty()) {
        err << "chartlog: --refresh needs --view VIEW.HSV (no last view is stored)\n";
        return 2;
    }
    if (!LoadCliView(ws, view, prompter, err)) return 1;

    // The history file the window would hold: the option, else the stored
    // one, else the one the view names.
    if (auto h = args.Get("history"))
        ws.HistFile = CliPath(*h);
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

    NativeHttpClient http;
    CliDisplay display(err);
    CentralLink link(ws, http, prompter, display, {});
    ReloadReport reload = link.Reload(true);

    bool failed = false;
    const RefreshReport& r = reload.Refresh;
    const std::string url = AnsiToUtf8(DownloadUrl(ws.IPAdrEd, ws.IPPathCentEd));
    switch (r.Outcome) {
        case RefreshOutcome::DownloadFailed:
            err << "chartlog: download of " << url << " failed: " << r.Error << "\n";
            failed = true;
            break;
        case RefreshOutcome::NothingFetched:
            err << "chartlog: " << url << " is empty, nothing fetched\n";
            break;
        case RefreshOutcome::TooSmall:
            err << "chartlog: " << url << " has fewer than 2 bytes, the PC file was kept\n";
            break;
        case RefreshOutcome::TimeCheckFailed:
            failed = true;
            break;
        case RefreshOutcome::MergeFailed:
        case RefreshOutcome::ReplaceFailed:
            err << "chartlog: the history file " << AnsiToUtf8(ws.HistFile)
                << " could not be updated; it was kept as it was\n";
            failed = true;
            break;
        case RefreshOutcome::Skipped:
            if (ws.RefreshMode < 4)
                err << "chartlog: no web-server or native path of the central unit, nothing "
                       "fetched\n";
            break;
        default:
            break;
    }
    if (reload.HistCount < 1 && !HasLines(ws)) failed = true;
    out << std::max(reload.HistCount, 0) << " entries loaded from " << AnsiToUtf8(ws.HistFile)
        << "\n";
    return failed ? 1 : 0;
}

}  // namespace chartlog
