// The rules of the auto-refresh timer: it runs in the interval modes 1, 3
// and 5, every AutoRefreshMins minutes.
#pragma once

namespace chartlog {

struct Workspace;

// The longest interval a timer holds in milliseconds (a signed 32-bit
// count): 35791 minutes. Longer entries are capped there.
constexpr int kMaxRefreshMins = 35791;

struct RefreshTimerState {
    bool Enabled = false;
    int IntervalMs = 0;
};

bool RefreshTimerEnabled(int refreshMode);
// Minutes x 60000, for minutes within 1 and kMaxRefreshMins.
int RefreshIntervalMs(int minutes);
RefreshTimerState RefreshTimerFor(const Workspace& ws);

// The refresh mode was chosen: the timer runs or stops at once; no refresh
// is started.
RefreshTimerState HistFileModeRGClick(Workspace& ws, int mode);
// The interval edit lost the focus: a new interval, the running state as
// it was. Returns the interval in milliseconds.
int AutoRefreshTimeSEExit(Workspace& ws, int minutes);

}  // namespace chartlog
