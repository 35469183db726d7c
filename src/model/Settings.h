// The program's stored settings: read at start, written at close, with the
// control programs' settings as sources of first-start defaults.
#pragma once

#include <string>

#include "model/Workspace.h"

namespace chartlog {

class SettingsStore;

extern const char* const kProgramKey;    // "Software\\merovantix\\Chartlog\\"
extern const char* const kControlKeyQZ;  // "Software\\merovantix\\domovisorQZ\\INITALL\\"
extern const char* const kControlKeyKT;  // "Software\\merovantix\\k-travion\\INITALL\\"

struct WindowBounds {
    int Top = 0, Left = 0, Width = 815, Height = 460;
    bool FromSettings = false;  // false: keep the designed placement
};

constexpr int kMinWidth = 815;
constexpr int kMinHeight = 460;

// Fills the file, address and refresh fields of `ws` and the window bounds.
void ReadSettings(Workspace& ws, SettingsStore& store, WindowBounds& bounds);
void WriteSettings(const Workspace& ws, SettingsStore& store, const WindowBounds& bounds);

// Whether the refresh timer runs in this mode (the interval modes).
bool TimerRunsInMode(int refreshMode);

}  // namespace chartlog
