// --export-csv: the entries of a view's objects in the chart's time window
// as CSV, the file the "E&xport" menu writes for the same view and period.
#include <optional>
#include <ostream>

#include "app/cli/Cli.h"
#include "app/cli/CliPrompter.h"
#include "app/cli/CliViewLoad.h"
#include "chart/TimeWindow.h"
#include "model/CsvExport.h"
#include "model/Workspace.h"
#include "platform/Convert.h"
#include "platform/Files.h"

namespace chartlog {

namespace {

// A day given as DD.MM.YYYY; false with a message for anything else.
bool DayOption(const CliArgs& args, const char* name, std::optional<TDateTime>& day,
               std::ostream& err) {
    const auto text = args.Get(name);
    if (!text) return true;
    TDateTime t = 0;
    if (!TryStrToDate(*text, FormatSettings::German(), t)) {
        err << "chartlog: --" << name << " needs DD.MM.YYYY, not '" << *text << "'\n";
        return false;
    }
    day = t;
    return true;
}

}  // namespace

int CmdExportCsv(const CliArgs& args, std::ostream&, std::ostream& err) {
    const std::string out = *args.Get("export-csv");
    const auto view = args.Get("view");
    if (!view) {
        err << "chartlog: --export-csv needs --view VIEW.HSV\n";
        return 2;
    }
    std::optional<TDateTime> from, to;
    if (!DayOption(args, "from", from, err) || !DayOption(args, "to", to, err)) return 2;

    Workspace ws;
    ApplySystemFormatSettings(ws);
    CliPrompter prompter(err);
    CliView cv = CliViewOf(args);
    if (!LoadCliView(ws, cv, prompter, err)) return 1;
    const int before = prompter.Count();
    LoadCliHistory(ws, cv, prompter);
    // A history that cannot be read gives no file: an empty one in its
    // place would look like a period without entries.
    if (ws.HistCount < 1 && prompter.Count() > before) return 1;

    // The days the window's chart shows for this period, in day view.
    SetInitialPeriod(ws, Now());
    if (from) ws.PeriodStart = *from;
    if (to) ws.PeriodEnd = *to;
    ApplyDayViewRule(ws);
    if (!AtomicWriteFile(out, BuildViewCsv(ws))) {
        err << "chartlog: cannot write " << out << "\n";
        return 1;
    }
    return 0;
}

}  // namespace chartlog
