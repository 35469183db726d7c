#include "central/CentralLink.h"

#include <vector>

#include "central/CentralDisplay.h"
#include "central/CentralFiles.h"
#include "central/CentralUrls.h"
#include "central/MergeState.h"
#include "central/RefreshStatus.h"
#include "model/HistoryReader.h"
#include "model/Workspace.h"
#include "platform/Ansi.h"
#include "platform/FileLock.h"
#include "platform/Files.h"
#include "platform/HttpClient.h"
#include "platform/Prompter.h"

namespace chartlog {

const char* const kTempCentName = "~tmpcent.$$$";

std::string NewHistFilePath(const std::string& histFile) {
    return histFile + ".new~";
}

std::string RefreshLockPath(const std::string& histFile) {
    return histFile + ".lock";
}

std::string BackupPath(const std::string& histFile) {
    return histFile + ".bak";
}

CentralTarget TargetOf(const Workspace& ws) {
    return {ws.HistFile,         ws.TempCentFile, ws.IPAdrEd,    ws.IPPathCentEd,
            ws.NativePathCentEd, ws.CentralType,  ws.RefreshMode};
}

namespace {

constexpr const char* kBadAddress =
    "Keine gültige IP-Adresse, bitte geben Sie eine gültige IP-Adresse ein.";
constexpr const char* kBadWebPath = "Ungültiger Zugriffspfad auf Zentrale.";

bool IsOverwriteMode(int mode) {
    return mode == 0 || mode == 1;
}
bool IsMergeMode(int mode) {
    return mode == 2 || mode == 3;
}

// Marks a refresh or reload as running for its lifetime. A timer tick can
// arrive while a message box of a running one is open; it is dropped then.
class BusyScope {
public:
    explicit BusyScope(bool& busy) : busy_(busy) { busy_ = true; }
    ~BusyScope() { busy_ = false; }

private:
    bool& busy_;
};

// Deletes files when it is made and when it goes.
class LocalFiles {
public:
    explicit LocalFiles(std::vector<std::string> paths) : paths_(std::move(paths)) { Remove(); }
    ~LocalFiles() { Remove(); }
    LocalFiles(const LocalFiles&) = delete;
    LocalFiles& operator=(const LocalFiles&) = delete;

private:
    void Remove() const {
        for (const std::string& p : paths_)
            if (FileExists(p)) DeleteFile(p);
    }
    std::vector<std::string> paths_;
};

}  // namespace

CentralLink::CentralLink(Workspace& ws, HttpClient& http, Prompter& prompter,
                         CentralDisplay& display, std::function<void()> repaint)
    : ws_(ws), http_(http), prompter_(prompter), display_(display), repaint_(std::move(repaint)) {}

RefreshReport CentralLink::RefreshFromCentral() {
    if (busy_) {
        RefreshReport busy;
        busy.Outcome = RefreshOutcome::Busy;
        return busy;
    }
    BusyScope scope(busy_);
    return Refresh();
}

RefreshReport CentralLink::Refresh() {
    RefreshReport report;
    cancelled_ = false;
    http_.ClearCancel();
    t_ = TargetOf(ws_);
    const int mode = t_.Mode;
    if (!IsOverwriteMode(mode) && !IsMergeMode(mode)) return report;
    if (t_.NativePath.empty() || t_.WebPath.empty()) return report;

    // One refresh of the PC file at a time, across processes: two at once
    // would both take the same lines. Where no lock file can be made, the
    // refresh cannot write beside the PC file either and fails on its own.
    FileLock lock;
    if (lock.Acquire(RefreshLockPath(t_.HistFile), LockWaitMs) == FileLock::Result::Busy) {
        report.Outcome = RefreshOutcome::Busy;
        report.Error = "another refresh of " + t_.HistFile + " is running";
        return report;
    }
    // The local copies go however the refresh ends; what a killed process
    // left goes before the download.
    LocalFiles copies({t_.TempCentFile, NewHistFilePath(t_.HistFile)});
    const std::string url = DownloadUrl(t_.Address, t_.WebPath);
    report.Bytes = Download(url, t_.TempCentFile);
    if (report.Bytes <= 0) {
        report.Outcome =
            report.Bytes < 0 ? RefreshOutcome::DownloadFailed : RefreshOutcome::NothingFetched;
        report.Error = lastError_;
        report.HttpStatus = lastStatus_;
        report.Cancelled = cancelled_;
        return report;
    }
    if (IsOverwriteMode(mode))
        TakeOverwrite(report);
    else if (FileExists(t_.HistFile))
        TakeMerge(report);
    else
        TakeNewFile(report);
    return report;
}

// Modes 0 and 1: the copy's complete lines replace the PC file. The state
// records that the PC file now holds the central file's head, so that a
// later merge mode does not take those lines again.
void CentralLink::TakeOverwrite(RefreshReport& report) {
    const std::string& copy = t_.TempCentFile;
    const std::int64_t size = FileSize(copy);
    const std::int64_t end = CompleteLinesEnd(copy);
    report.UnfinishedLine = end >= 0 && end < size;
    if (end < 2) {
        report.Outcome = RefreshOutcome::TooSmall;
        return;
    }
    CentralHead head;
    if ((end < size && !TruncateFile(copy, end)) || !HeadOfFile(copy, end, head)) {
        report.Outcome = RefreshOutcome::ReplaceFailed;
        report.Error = "cannot read the copy " + copy;
        return;
    }
    // A shorter file replaces lines the central unit no longer has (it was
    // reset, or another one answers): the old file is kept, one generation.
    if (FileSize(t_.HistFile) > end) {
        const std::string backup = BackupPath(t_.HistFile);
        if (!CopyFileOver(t_.HistFile, backup)) {
            report.Outcome = RefreshOutcome::ReplaceFailed;
            report.Error = "cannot write the backup " + backup;
            return;
        }
        report.BackupFile = backup;
    }
    const std::string statePath = MergeStatePath(t_.HistFile);
    MergeState state;
    ReadMergeState(statePath, state);
    const PcMark pcNow = MarkOfFile(t_.HistFile);
    // Without the state the overwrite still holds; only a later switch to a
    // merge mode would find no state to go by.
    WriteMergeState(statePath, {{pcNow, HeldHead(state, pcNow, copy)}, {MarkOfFile(copy), head}});
    report.Outcome = ReplaceFileWith(copy, t_.HistFile) ? RefreshOutcome::Overwritten
                                                        : RefreshOutcome::ReplaceFailed;
}

// Modes 2 and 3 with a PC file: the lines the PC file does not hold yet are
// appended, then the central file is deleted unless its last line was
// still being written.
void CentralLink::TakeMerge(RefreshReport& report) {
    const std::string& copy = t_.TempCentFile;
    const std::string statePath = MergeStatePath(t_.HistFile);
    MergeState state;
    ReadMergeState(statePath, state);
    const PcMark pcNow = MarkOfFile(t_.HistFile);
    const CentralHead held = HeldHead(state, pcNow, copy);
    report.SkippedBytes = held.Bytes;

    bool stateWritten = true;
    const MergeOutcome merge = MergeHistFile(
        ws_, prompter_, t_.HistFile, copy, held.Bytes, [&](const MergeOutcome& planned) {
            CentralHead after;
            stateWritten = HeadOfFile(copy, planned.MergedEnd, after) &&
                           WriteMergeState(statePath, {{pcNow, held}, {planned.PcAfter, after}});
            return stateWritten;
        });
    report.UnfinishedLine = merge.Unfinished;
    report.LinesMerged = merge.Lines;
    switch (merge.Result) {
        case MergeResult::TimeCheckFailed:
            report.Outcome = RefreshOutcome::TimeCheckFailed;
            report.FirstNewTime = merge.FirstNewTime;
            report.LastEntryTime = merge.LastEntryTime;
            return;
        case MergeResult::Failed:
            report.Outcome = RefreshOutcome::MergeFailed;
            report.LinesMerged = 0;
            if (!stateWritten) report.Error = "cannot write " + statePath;
            return;
        case MergeResult::Merged:
            break;
    }
    report.Outcome = merge.Lines > 0 ? RefreshOutcome::Merged : RefreshOutcome::AlreadyMerged;
    if (!merge.Unfinished) DeleteCentralFile(report);
}

// Modes 2 and 3 without a PC file: the copy's complete lines become it.
void CentralLink::TakeNewFile(RefreshReport& report) {
    const std::string& copy = t_.TempCentFile;
    const std::string statePath = MergeStatePath(t_.HistFile);
    bool stateWritten = true;
    const MergeOutcome merge = WriteNewHistFile(
        t_.HistFile, NewHistFilePath(t_.HistFile), copy, [&](const MergeOutcome& planned) {
            CentralHead after;
            stateWritten = HeadOfFile(copy, planned.MergedEnd, after) &&
                           WriteMergeState(statePath, {{}, {planned.PcAfter, after}});
            return stateWritten;
        });
    report.UnfinishedLine = merge.Unfinished;
    if (merge.Result != MergeResult::Merged) {
        report.Outcome = RefreshOutcome::ReplaceFailed;
        if (!stateWritten) report.Error = "cannot write " + statePath;
        return;
    }
    report.LinesMerged = merge.Lines;
    report.Outcome = merge.Lines > 0 ? RefreshOutcome::Moved : RefreshOutcome::AlreadyMerged;
    if (!merge.Unfinished) DeleteCentralFile(report);
}

// Every complete line of the copy is in the PC file now: ask the central
// unit to delete its file. When that fails (before or after deleting) the
// state keeps naming the merged head, and the next refresh skips it. The
// control program may have written on since the download: a file longer
// than the copy is kept, so those lines are not deleted unseen; the next
// refresh takes them. A line written between this check and the delete
// itself is still lost: the central unit's script deletes unconditionally.
void CentralLink::DeleteCentralFile(RefreshReport& report) {
    http_.ConnectTimeoutMs = TimeoutMs;
    http_.ReadTimeoutMs = TimeoutMs;
    try {
        const std::int64_t now = http_.Head(DownloadUrl(t_.Address, t_.WebPath));
        if (now >= 0 && now != report.Bytes) {
            report.CentralChanged = true;
            return;
        }
    } catch (const HttpError& e) {
        // Gone already: nothing is left to delete. Anything else: the
        // central unit cannot be asked now; the next refresh tries again.
        if (e.Status() != 404) {
            report.DeleteFailed = true;
            report.Cancelled = e.IsCancel();
            display_.ShowMsgPn(
                "Error file access on central del file " +
                AnsiToUtf8(
                    FileActionUrl(t_.CentralType, t_.Address, "del", t_.NativePath).FileAsSent));
        }
        return;
    }
    report.DeleteFailed = !FileAction("del", t_.NativePath);
    report.Cancelled = report.DeleteFailed && cancelled_;
    if (!report.DeleteFailed) DeleteFile(MergeStatePath(t_.HistFile));
}

ReloadReport CentralLink::Reload(bool fetch) {
    ReloadReport report;
    if (busy_) return report;
    BusyScope scope(busy_);
    report.Ran = true;
    // No history file yet (a first start): nothing to fetch into or read.
    if (ws_.HistFile.empty()) {
        display_.ShowStatus(kNoHistoryFileText);
        if (repaint_) repaint_();
        ws_.ReloadNeeded = false;
        ws_.RedrawNeeded = false;
        return report;
    }
    if (fetch) {
        ws_.FileChoice = false;
        report.Refresh = Refresh();
        ShowOutcome(report.Refresh);
    }
    report.HistCount = LoadHistory(ws_, prompter_);
    if (repaint_) repaint_();
    ws_.ReloadNeeded = false;
    ws_.RedrawNeeded = false;
    return report;
}

void CentralLink::ShowOutcome(const RefreshReport& report) {
    if (auto text = RefreshStatusText(report, t_.Mode)) display_.ShowStatus(*text);
}

void CentralLink::Cancel() {
    if (!busy_) return;
    cancelled_ = true;
    http_.Cancel();
}

void CentralLink::ViewPgShow() {
    if (ws_.ReloadNeeded) {
        // A reload that is running already (the page was switched during its
        // transfer) reads the view as it is once the transfer has ended.
        if (!Reload(ws_.FileChoice).Ran) return;
        ws_.ViewChanged = true;
    } else if (ws_.RedrawNeeded) {
        if (repaint_) repaint_();
    }
    ws_.RedrawNeeded = false;
    ws_.ReloadNeeded = false;
}

RefreshButtonReport CentralLink::RefreshFilesBtClick() {
    RefreshButtonReport report;
    if (ws_.IPAdrEd.size() < 7) {
        prompter_.ShowError(kBadAddress);
        report.Check = RefreshCheck::BadAddress;
        return report;
    }
    if (ws_.IPPathCentEd.size() < 2) {
        prompter_.ShowError(kBadWebPath);
        report.Check = RefreshCheck::BadWebPath;
        return report;
    }
    if (busy_) {
        report.Refresh.Outcome = RefreshOutcome::Busy;
        return report;
    }
    BusyScope scope(busy_);
    report.Refresh = Refresh();
    ShowOutcome(report.Refresh);
    // The chart shows at once what the PC file holds now; in the PC modes
    // the control program appends to it.
    const RefreshOutcome o = report.Refresh.Outcome;
    if (o == RefreshOutcome::Overwritten || o == RefreshOutcome::Merged ||
        o == RefreshOutcome::Moved ||
        (o == RefreshOutcome::Skipped && !IsOverwriteMode(t_.Mode) && !IsMergeMode(t_.Mode))) {
        LoadHistory(ws_, prompter_);
        if (repaint_) repaint_();
    }
    return report;
}

}  // namespace chartlog
