// The refresh of the PC history file from the central unit: the download
// of the central file over HTTP, its merge into (or overwrite of) the PC
// file by the refresh mode, and the delete of the central file by the file
// action of the central unit's scripts. Leaves the table and the chart
// alone; CentralLink decides when it runs.
#pragma once

#include <cstdint>
#include <string>

#include "platform/DateTime.h"
#include "platform/FormatSettings.h"
#include "platform/HttpClient.h"

namespace chartlog {

struct Workspace;
class Prompter;
class CentralDisplay;

extern const char* const kTempCentName;  // "~tmpcent.$$$"

// The new PC file of the merge mode without one, written beside it before
// it is renamed into place.
std::string NewHistFilePath(const std::string& histFile);
// The lock file that lets one refresh of the PC file run at a time.
std::string RefreshLockPath(const std::string& histFile);
// Where an overwrite keeps the PC file it replaces by a shorter one.
std::string BackupPath(const std::string& histFile);

enum class RefreshOutcome {
    Skipped,         // modes 4 and 5, or a path empty: nothing asked
    Busy,            // a refresh or reload is already running, here or in another
                     // process (for the same PC file)
    DownloadFailed,  // no connection, time-out, error status, a reply cut short,
                     // target not writable
    NothingFetched,  // the central file is empty
    TooSmall,        // overwrite refused: the copy has fewer than 2 bytes in complete lines
    Overwritten,
    Merged,
    Moved,          // merge mode without a PC file: the copy's lines became it
    AlreadyMerged,  // the copy held no complete line that was not merged before
    TimeCheckFailed,
    MergeFailed,    // the PC file could not be appended to, or the state not written
    ReplaceFailed,  // the copy could not take the PC file's place
};

struct RefreshReport {
    RefreshOutcome Outcome = RefreshOutcome::Skipped;
    long long Bytes = 0;        // the download's result
    std::string Error;          // why the download (or the merge) failed
    int HttpStatus = 0;         // the status of a failed download's reply, 0 without one
    bool DeleteFailed = false;  // the central file could not be deleted
    // The central file was not the copy any more when it was to be deleted
    // (the control program wrote on): it was kept, and the next refresh
    // takes the new lines.
    bool CentralChanged = false;
    // The copy ended inside a line (the control program is writing it):
    // the line was left out and, in the merge modes, the central file kept.
    bool UnfinishedLine = false;
    // The head of the central file that the PC file held already (merged
    // by an earlier refresh whose delete failed or that left a line out):
    // skipped.
    std::int64_t SkippedBytes = 0;
    int LinesMerged = 0;  // lines appended to (or written into) the PC file
    // An overwrite by a shorter file kept the replaced PC file here.
    std::string BackupFile;
    // The user cancelled the transfer.
    bool Cancelled = false;
    // A failed time check: the first new line's time and the last loaded
    // entry's.
    TDateTime FirstNewTime = 0;
    TDateTime LastEntryTime = 0;

    // The central unit answered that it has no history file (404): normal
    // right after a merge deleted it, before the control program writes
    // the next line.
    bool NoCentralFile() const {
        return Outcome == RefreshOutcome::DownloadFailed && HttpStatus == 404;
    }
};

// What one refresh works on, taken from the workspace when it starts: the
// user may edit the fields while its transfers run.
struct CentralTarget {
    std::string HistFile;
    std::string TempCentFile;
    std::string Address;
    std::string WebPath;
    std::string NativePath;
    int CentralType = 0;
    int Mode = 0;
};
CentralTarget TargetOf(const Workspace& ws);

// True for the refresh modes that overwrite the PC file (0, 1) and for
// those that merge into it (2, 3); modes 4 and 5 fetch nothing.
bool IsOverwriteMode(int mode);
bool IsMergeMode(int mode);

class CentralRefresh {
public:
    CentralRefresh(Workspace& ws, HttpClient& http, Prompter& prompter, CentralDisplay& display);

    // Connect and read time-out of every request.
    int TimeoutMs = kHttpTimeoutMs;
    // How long a refresh waits for one of the same PC file in another
    // process (the window, a scheduled job) to end before it gives up
    // (Busy). The window does not wait: its next refresh comes soon.
    int LockWaitMs = 0;

    // Updates the PC history file from the central unit by the refresh
    // mode. What of the central file the PC file holds is kept in the state
    // file beside it (MergeState.h), so no line is taken twice across
    // processes; the local copy is removed whatever the outcome. One at a
    // time: the caller sees to that.
    RefreshReport Run();
    // What the last Run worked on.
    const CentralTarget& Target() const { return t_; }
    // Ends the running transfer; the refresh then ends as a failed download
    // does (or, during the delete, as a failed delete), so no line is lost
    // or taken twice.
    void Cancel();

    // Fetches `url` into `target` (HEAD first, then GET). The bytes
    // received; 0 for an empty file, -1 when it failed (no message), also
    // when the body ended before the length the HEAD reply announced.
    long long Download(const std::string& url, const std::string& target);
    // Asks the central unit's script to apply `action` to `file` (a native
    // path), the central unit as the workspace names it now. A failure is
    // shown on MsgPn; true when both requests succeeded.
    bool FileAction(const std::string& action, const std::string& file);

private:
    void TakeOverwrite(RefreshReport& report);
    void TakeMerge(RefreshReport& report);
    void TakeNewFile(RefreshReport& report);
    void DeleteCentralFile(RefreshReport& report);
    // FileAction on the central unit of `target`.
    bool FileActionOn(const CentralTarget& target, const std::string& action,
                      const std::string& file);
    void WorkEnd();

    Workspace& ws_;
    HttpClient& http_;
    Prompter& prompter_;
    CentralDisplay& display_;
    std::string lastError_;  // why the last download failed
    int lastStatus_ = 0;     // its HTTP status, 0 without one
    bool cancelled_ = false;
    CentralTarget t_;
};

// "DD.MM.YY - hh:mm:ss" with the time separator of `fs`.
std::string DownloadTimeText(TDateTime when, const FormatSettings& fs);

}  // namespace chartlog
