// What the pages and dialogs of the main window get: the working state, the
// services, and the few things only the main window can do for them. Pages
// talk to each other only through the Workspace and its change flags.
#pragma once

#include <string>

#include "central/RefreshTimer.h"
#include "model/ViewFile.h"

namespace chartlog {

struct Workspace;
class Prompter;
class CentralLink;

// Implemented by the main window (and by a fake in the page tests).
class WindowHost {
public:
    virtual ~WindowHost() = default;
    // Paints the chart again from the working state.
    virtual void RepaintChart() = 0;
    // The auto-refresh timer: running state and interval.
    virtual void ApplyRefreshTimer(const RefreshTimerState& state) = 0;
    // A new interval; the running state stays as it is.
    virtual void SetRefreshInterval(int intervalMs) = 0;
    // Width of `text` (Windows-1252) in `font` on the paint box.
    virtual int TextWidth(const TFont& font, const std::string& text) = 0;
    // The hooks a view file read needs (measuring, project, fonts, refill).
    virtual ViewFileHooks ViewHooks() = 0;
    // The working state changed under the pages (a view or project was
    // read, a new view begun): every page mirrors it into its widgets.
    virtual void RefillPages() = 0;
};

struct WindowContext {
    Workspace& Ws;
    Prompter& Prompt;
    CentralLink& Link;
    WindowHost& Host;
};

}  // namespace chartlog
