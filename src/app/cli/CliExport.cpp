// --export-csv: the entries of a view's objects in the chart's time window
// as CSV, the file the "E&xport" menu writes for the same view and period.
#include <optional>
#include <ostream>

#include "app/cli/Cli.h"
#include "app/cli/CliArgs.h"
#include "app/cli/CliPrompter.h"
#include "app/cli/CliViewLoad.h"
#include "chart/TimeWindow.h"
#include "model/CsvExport.h"
#include "model/Workspace.h"
#include "platform/DateTime.h"
#include "platform/Files.h"

namespace chartlog {

int CmdExportCsv(const CliArgs& args, std::ostream&, std::ostream& err) {
    const std::string out = *args.Get("export-csv");
    args.Required("view", "VIEW.HSV");
    const std::optional<TDateTime> from = args.Date("from"), to = args.Date("to");

    Workspace ws;
    ApplySystemFormatSettings(ws);
    CliPrompter prompter(err);
    CliView cv = CliViewOf(args);
    if (!LoadCliView(ws, cv, prompter, err)) return kExitFailed;
    const int before = prompter.Count();
    LoadCliHistory(ws, cv, prompter);
    // A history that cannot be read gives no file: an empty one in its
    // place would look like a period without entries.
    if (ws.HistCount < 1 && prompter.Count() > before) return kExitFailed;

    // The days the window's chart shows for this period, in day view.
    SetInitialPeriod(ws, Now());
    if (from) ws.PeriodStart = *from;
    if (to) ws.PeriodEnd = *to;
    ApplyDayViewRule(ws);
    if (!AtomicWriteFile(out, BuildViewCsv(ws))) {
        err << "chartlog: cannot write " << out << "\n";
        return kExitFailed;
    }
    return 0;
}

}  // namespace chartlog
