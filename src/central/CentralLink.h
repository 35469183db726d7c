// The link to the central unit as the window uses it: the download and the
// file action over HTTP, the refresh of the PC history file in the six
// refresh modes, the reload of the history table, the page switch and the
// refresh button of the "Dateien" page. Runs on the window's thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "central/Merge.h"
#include "platform/DateTime.h"
#include "platform/FormatSettings.h"

namespace chartlog {

struct Workspace;
class HttpClient;
class Prompter;
class CentralDisplay;

constexpr int kCentralTimeoutMs = 12000;
extern const char* const kTempCentName;  // "~tmpcent.$$$"

enum class RefreshOutcome {
    Skipped,         // modes 4 and 5, or a path empty: nothing asked
    Busy,            // a refresh or reload is already running
    DownloadFailed,  // no connection, time-out, error status, target not writable
    NothingFetched,  // the central file is empty
    TooSmall,        // overwrite refused: the copy has fewer than 2 bytes
    Overwritten,
    Merged,
    Moved,          // merge mode without a PC file: the copy became it
    AlreadyMerged,  // the copy held only lines merged before
    TimeCheckFailed,
    MergeFailed,    // the PC file could not be appended to
    ReplaceFailed,  // the copy could not take the PC file's place
};

struct RefreshReport {
    RefreshOutcome Outcome = RefreshOutcome::Skipped;
    long long Bytes = 0;        // the download's result
    std::string Error;          // why the download failed
    bool DeleteFailed = false;  // the central file could not be deleted
};

struct ReloadReport {
    bool Ran = false;  // false: a reload was already running
    RefreshReport Refresh;
    int HistCount = 0;
};

// Result of the checks of "Historydatei &aktualisieren": which edit gets the
// focus when they fail.
enum class RefreshCheck { Passed, BadAddress, BadWebPath };

struct RefreshButtonReport {
    RefreshCheck Check = RefreshCheck::Passed;
    RefreshReport Refresh;
};

class CentralLink {
public:
    CentralLink(Workspace& ws, HttpClient& http, Prompter& prompter, CentralDisplay& display,
                std::function<void()> repaint);

    // Connect and read time-out of every request.
    int TimeoutMs = kCentralTimeoutMs;

    // Fetches `url` into `target` (HEAD first, then GET). The bytes
    // received; 0 for an empty file, -1 when it failed (no message).
    long long Download(const std::string& url, const std::string& target);
    // Asks the central unit's script to apply `action` to `file` (a native
    // path). A failure is shown on MsgPn; true when both requests succeeded.
    bool FileAction(const std::string& action, const std::string& file);

    // Updates the PC history file from the central unit by the refresh mode.
    // Leaves the table and the chart alone.
    RefreshReport RefreshFromCentral();
    // Makes the history table current (fetching first when asked, in modes
    // 0 to 3) and repaints.
    ReloadReport Reload(bool fetch);
    // The chart page became visible.
    void ViewPgShow();
    // "Historydatei &aktualisieren" on the "Dateien" page.
    RefreshButtonReport RefreshFilesBtClick();

private:
    // Lines merged into the PC file whose delete on the central unit failed:
    // the head of the central file that is already in the PC file.
    struct MergedHead {
        std::string Url;
        std::int64_t Bytes = 0;
        std::uint64_t Hash = 0;
    };

    RefreshReport Refresh();
    std::int64_t AlreadyMergedBytes(const std::string& url);
    void AfterTakeOver(RefreshReport& report, const std::string& url, std::int64_t end,
                       std::uint64_t hash);
    void WorkEnd();

    Workspace& ws_;
    HttpClient& http_;
    Prompter& prompter_;
    CentralDisplay& display_;
    std::function<void()> repaint_;
    std::optional<MergedHead> mergedHead_;
    std::string lastError_;  // why the last download failed
    bool busy_ = false;
};

// "DD.MM.YY - hh:mm:ss" with the time separator of `fs`.
std::string DownloadTimeText(TDateTime when, const FormatSettings& fs);

}  // namespace chartlog
