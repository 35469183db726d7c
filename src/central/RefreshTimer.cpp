/*
 * Works out from the workspace whether the auto-refresh timer runs and at what interval, and
 * stores the mode or interval chosen in the controls back into the workspace.
 */
#include "central/RefreshTimer.h"

#include <algorithm>

#include "model/Workspace.h"

namespace chartlog {

bool RefreshTimerEnabled(int refreshMode) {
    return refreshMode == 1 || refreshMode == 3 || refreshMode == 5;
}

int RefreshIntervalMs(int minutes) {
    // The minutes are clamped before the multiply, so 0 or a negative value gives 60000 ms.
    return std::clamp(minutes, 1, kMaxRefreshMins) * 60000;
}

RefreshTimerState RefreshTimerFor(const Workspace& ws) {
    return {RefreshTimerEnabled(ws.RefreshMode), RefreshIntervalMs(ws.AutoRefreshMins)};
}

RefreshTimerState HistFileModeRGClick(Workspace& ws, int mode) {
    ws.RefreshMode = mode;
    return RefreshTimerFor(ws);
}

int AutoRefreshTimeSEExit(Workspace& ws, int minutes) {
    ws.AutoRefreshMins = minutes;
    return RefreshIntervalMs(minutes);
}

}  // namespace chartlog
