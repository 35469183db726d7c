// Loading a view with its project and its history for the command-line
// commands, the way the window does at start.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "model/Workspace.h"
#include "platform/Prompter.h"

namespace chartlog {

class CliArgs;

struct CliView {
    std::string ViewPath;
    std::optional<std::string> HistoryPath;  // overrides the view's "@HIST="
    // Measures text for the label column; a fixed estimate when empty.
    std::function<int(const TFont&, const std::string&)> TextWidth;
};

// The view and history a command's --view and --history options name.
CliView CliViewOf(const CliArgs& args);

// Reads the view (and the project it names) into `ws`; false with a message
// on `err` when the view file cannot be opened.
bool LoadCliView(Workspace& ws, const CliView& view, Prompter& prompter, std::ostream& err);

// Sets HistFile from the view (or the override) and loads the history.
// Returns HistCount.
int LoadCliHistory(Workspace& ws, const CliView& view, Prompter& prompter);

// For the commands on the chart's period (--export-csv, --stats): the view
// and history of --view and --history, and the days the window's chart
// shows, in day view: yesterday and today as of `now`, or --from and --to.
// False with a message on `err` when the view cannot be opened or the
// history cannot be read (nothing is then to be written: an empty result in
// its place would look like a period without entries).
bool LoadCliPeriod(Workspace& ws, const CliArgs& args, TDateTime now, std::ostream& err);

}  // namespace chartlog
