// The refresh of the PC history file: download, merge or overwrite, delete.
#include "central/CentralRefresh.h"

#include <cstdio>
#include <fstream>
#include <vector>

#include "central/CentralDisplay.h"
#include "central/CentralFiles.h"
#include "central/CentralUrls.h"
#include "central/Merge.h"
#include "central/MergeState.h"
#include "model/Texts.h"
#include "model/Workspace.h"
#include "platform/Ansi.h"
#include "platform/FileLock.h"
#include "platform/Files.h"
#include "platform/HttpClient.h"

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

bool IsOverwriteMode(int mode) {
    return mode == 0 || mode == 1;
}
bool IsMergeMode(int mode) {
    return mode == 2 || mode == 3;
}

namespace {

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

// Clears the progress callback however the request ends.
class ProgressScope {
public:
    ProgressScope(HttpClient& http, Workspace& ws) : http_(http) {
        http_.OnProgress = [&ws](std::int64_t bytes) {
            if (bytes > 0) ws.DownloadBytes = bytes;
        };
    }
    ~ProgressScope() { http_.OnProgress = nullptr; }

private:
    HttpClient& http_;
};

}  // namespace

CentralRefresh::CentralRefresh(Workspace& ws, HttpClient& http, Prompter& prompter,
                               CentralDisplay& display)
    : ws_(ws), http_(http), prompter_(prompter), display_(display) {}

RefreshReport CentralRefresh::Run() {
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
void CentralRefresh::TakeOverwrite(RefreshReport& report) {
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
void CentralRefresh::TakeMerge(RefreshReport& report) {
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
void CentralRefresh::TakeNewFile(RefreshReport& report) {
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
void CentralRefresh::DeleteCentralFile(RefreshReport& report) {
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
            display_.ShowMsgPn(text::CentralFileError(
                "del",
                AnsiToUtf8(
                    FileActionUrl(t_.CentralType, t_.Address, "del", t_.NativePath).FileAsSent)));
        }
        return;
    }
    report.DeleteFailed = !FileActionOn(t_, "del", t_.NativePath);
    report.Cancelled = report.DeleteFailed && cancelled_;
    if (!report.DeleteFailed) DeleteFile(MergeStatePath(t_.HistFile));
}

void CentralRefresh::Cancel() {
    cancelled_ = true;
    http_.Cancel();
}

std::string DownloadTimeText(TDateTime when, const FormatSettings& fs) {
    DateParts d = DecodeDate(when);
    TimeParts t = DecodeTime(when);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%02d - %02d%c%02d%c%02d", d.Day, d.Month,
                  d.Year % 100, t.Hour, fs.TimeSeparator, t.Minute, fs.TimeSeparator, t.Second);
    return buf;
}

void CentralRefresh::WorkEnd() {
    if (ws_.DownloadBytes > 0)
        display_.ShowLastDownload(ws_.DownloadBytes, DownloadTimeText(Now(), ws_.FmtSettings));
}

long long CentralRefresh::Download(const std::string& url, const std::string& target) {
    ws_.DownloadBytes = 0;
    lastError_.clear();
    lastStatus_ = 0;
    http_.ConnectTimeoutMs = TimeoutMs;
    http_.ReadTimeoutMs = TimeoutMs;
    const std::string cannotWrite = "cannot write " + target;
    try {
        if (FileExists(target) && !DeleteFile(target)) throw HttpError(cannotWrite);
        std::ofstream out(ToFsPath(target), std::ios::binary | std::ios::trunc);
        if (!out) throw HttpError(cannotWrite);
        const std::int64_t announced = http_.Head(url);
        long long written = 0;
        {
            ProgressScope progress(http_, ws_);
            http_.Get(url, [&](const char* data, size_t size) {
                if (!out.write(data, static_cast<std::streamsize>(size)))
                    throw HttpError(cannotWrite);
                written += static_cast<long long>(size);
            });
        }
        out.close();
        if (out.fail()) throw HttpError(cannotWrite);
        // A reply without a length of its own that breaks off looks complete
        // to the client; the central unit only appends to its file, so a
        // body shorter than the HEAD reply announced is one cut short.
        if (announced >= 0 && written < announced)
            throw HttpError("the reply ended after " + std::to_string(written) + " of the " +
                            std::to_string(announced) + " bytes announced");
        ws_.DownloadBytes = written;
        WorkEnd();
        return written;
    } catch (const HttpError& e) {
        lastError_ = e.what();
        lastStatus_ = e.Status();
        return -1;
    } catch (const std::exception& e) {
        lastError_ = e.what();
        return -1;
    }
}

bool CentralRefresh::FileAction(const std::string& action, const std::string& file) {
    return FileActionOn(TargetOf(ws_), action, file);
}

bool CentralRefresh::FileActionOn(const CentralTarget& target, const std::string& action,
                                  const std::string& file) {
    const std::string act = AnsiLowerCase(action);
    http_.ConnectTimeoutMs = TimeoutMs;
    http_.ReadTimeoutMs = TimeoutMs;
    FileActionRequest request = FileActionUrl(target.CentralType, target.Address, act, file);
    try {
        // The reply is the script's, not the history file's: "Letzter
        // Download" keeps the last download's size and time.
        http_.Head(request.Url);
        http_.Get(request.Url, [](const char*, size_t) {});
        return true;
    } catch (const std::exception&) {
        display_.ShowMsgPn(text::CentralFileError(AnsiToUtf8(act), AnsiToUtf8(request.FileAsSent)));
        return false;
    }
}

}  // namespace chartlog
