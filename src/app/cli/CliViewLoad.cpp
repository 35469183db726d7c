/*
 * Turns the --view and --history options into a CliView, then loads the view, its project and its
 * history into a Workspace. Call LoadCliView before LoadCliHistory: without --history, the history
 * path falls back to HistFileEd, which only the view sets. LoadCliPeriod chains both loads, then
 * sets the period the chart shows. Every message goes to the prompter or to `err`.
 */
#include "app/cli/CliViewLoad.h"

#include "app/cli/CliArgs.h"
#include "app/cli/CliPrompter.h"
#include "chart/TimeWindow.h"
#include "model/HistoryReader.h"
#include "model/ProjectReader.h"
#include "model/ViewFile.h"
#include "platform/Files.h"

namespace chartlog {

CliView CliViewOf(const CliArgs& args) {
    CliView cv;
    if (auto v = args.Get("view")) cv.ViewPath = *v;
    cv.HistoryPath = args.Get("history");
    return cv;
}

bool LoadCliView(Workspace& ws, const CliView& view, Prompter& prompter, std::ostream& err) {
    ViewFileHooks hooks;
    hooks.TextWidth = view.TextWidth;
    // The project read's own result is dropped here; any problem with it reaches the user only
    // through the prompter.
    hooks.ReadProject = [&](const std::string& spg) { ReadProjectFile(ws, spg, prompter); };
    int read = 0;
    try {
        read = LoadViewFile(ws, view.ViewPath, hooks);
    } catch (const ViewFileError& e) {
        // The window shows the system's text alone; here the file and the
        // line say where to look.
        err << "chartlog: " << view.ViewPath << ", line " << e.Line() << ": " << e.what() << "\n";
        return false;
    }
    // Any result other than 1 counts as an unopened view, including results that are neither
    // errors nor exceptions.
    if (read != 1) {
        err << "chartlog: cannot open the view file " << view.ViewPath << "\n";
        return false;
    }
    // ViewFile and ViewName change only after a successful read, so a failed load leaves them as
    // they were.
    ws.ViewFile = view.ViewPath;
    ws.ViewName = ExtractFileName(view.ViewPath);
    return true;
}

int LoadCliHistory(Workspace& ws, const CliView& view, Prompter& prompter) {
    ws.HistFile = view.HistoryPath ? *view.HistoryPath : ws.HistFileEd;
    return LoadHistory(ws, prompter);
}

bool LoadCliPeriod(Workspace& ws, const CliArgs& args, TDateTime now, std::ostream& err) {
    args.Required("view", "VIEW.HSV");
    const std::optional<TDateTime> from = args.Date("from"), to = args.Date("to");
    CliPrompter prompter(err);
    const CliView cv = CliViewOf(args);
    if (!LoadCliView(ws, cv, prompter, err)) return false;
    const int before = prompter.Count();
    LoadCliHistory(ws, cv, prompter);
    // The load fails only when no entries were loaded and a new box was raised. An empty history
    // that raises no message still passes, with a period that has no entries.
    if (ws.HistCount < 1 && prompter.Count() > before) return false;
    // The initial period is set first, so --from and --to override only the ends they name, and
    // ApplyDayViewRule then sees the final ends.
    SetInitialPeriod(ws, now);
    if (from) ws.PeriodStart = *from;
    if (to) ws.PeriodEnd = *to;
    ApplyDayViewRule(ws);
    return true;
}

}  // namespace chartlog
