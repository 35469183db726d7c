// The coordination of the central unit link as the window uses it: when a
// refresh from the central unit runs (CentralRefresh), the reload of the
// history table after it, the repaint, the page switch and the refresh
// button of the "Dateien" page. One refresh or reload at a time. Runs on
// the window's thread.
#pragma once

#include <functional>
#include <string>

#include "central/CentralRefresh.h"

namespace chartlog {

struct Workspace;
class HttpClient;
class Prompter;
class CentralDisplay;

struct ReloadReport {
    bool Ran = false;  // false: a reload was already running
    RefreshReport Refresh;
    int HistCount = 0;
};

// Result of the checks of "Historydatei &aktualisieren": which edit gets the
// focus when they fail.
enum class RefreshCheck { Passed, BadAddress, BadWebPath };

// What a read for the live follow of the history file did.
struct FollowReport {
    bool Ran = false;  // false: a refresh or reload was running, or one is pending
    int HistCount = 0;
};

struct RefreshButtonReport {
    RefreshCheck Check = RefreshCheck::Passed;
    RefreshReport Refresh;
};

class CentralLink {
public:
    CentralLink(Workspace& ws, HttpClient& http, Prompter& prompter, CentralDisplay& display,
                std::function<void()> repaint);

    // The refresh itself: its time-outs, its lock wait, its transfers.
    CentralRefresh& Refresher() { return refresh_; }

    // One refresh of the PC file (CentralRefresh::Run), unless one is
    // running (Busy). Leaves the table and the chart alone.
    RefreshReport RefreshFromCentral();
    // Makes the history table current (fetching first when asked, in modes
    // 0 to 3) and repaints.
    ReloadReport Reload(bool fetch);
    // The chart page became visible.
    void ViewPgShow();
    // "Historydatei &aktualisieren" on the "Dateien" page: the refresh, then
    // the reload of the table from the PC file (without a fetch).
    RefreshButtonReport RefreshFilesBtClick();

    // The live follow of the history file: reads what was appended to it
    // (or, with `whole`, all of it) and repaints when the table changed.
    // Not while a refresh or reload runs or a reload waits for the chart
    // page: the follow asks again later. An error box that would only
    // repeat what the last load said (the same skipped lines) is not shown
    // again.
    FollowReport FollowHistory(bool whole);

    // True while a refresh or reload runs (its transfers keep the window's
    // input live, so it can be asked from inside one).
    bool Busy() const { return busy_; }
    // Ends the running refresh's transfer (CentralRefresh::Cancel). Nothing
    // when none runs.
    void Cancel();

private:
    void ShowOutcome(const RefreshReport& report);

    Workspace& ws_;
    Prompter& prompter_;
    CentralDisplay& display_;
    std::function<void()> repaint_;
    CentralRefresh refresh_;
    bool busy_ = false;
};

}  // namespace chartlog
