// The rules of the auto-refresh timer: it runs in the interval modes 1, 3
// and 5, every AutoRefreshMins minutes.
#pragma once

#include "model/Workspace.h"

namespace chartlog {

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
