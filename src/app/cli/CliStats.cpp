// --stats and --stats-csv: the statistics of every row of a view over the
// chart's period, as the readout box shows them per row and the "E&xport"
// menu writes them for the same view and period.
#include <ostream>

#include "app/cli/Cli.h"
#include "app/cli/CliArgs.h"
#include "app/cli/CliViewLoad.h"
#include "chart/ElapsedClock.h"
#include "chart/RowStatistics.h"
#include "chart/StatisticsText.h"
#include "model/ValueAt.h"
#include "model/Workspace.h"
#include "platform/Ansi.h"
#include "platform/DateTime.h"
#include "platform/Files.h"

namespace chartlog {

namespace {

// Loads the view for the period and counts; false (a message on `err`)
// when the view or its history cannot be read.
bool ViewStatistics(const CliArgs& args, std::ostream& err, Workspace& ws,
                    std::vector<RowStatistics>& rows) {
    const TDateTime now = args.DateTime("now").value_or(Now());
    ApplySystemFormatSettings(ws);
    if (!LoadCliPeriod(ws, args, now, err)) return false;
    ValueIndex values;
    ElapsedClock clock;
    values.Sync(ws);
    clock.Sync(ws);
    rows = ComputeViewStatistics(ws, values, clock, {ws.ViewStart, ws.ViewEnd, now});
    return true;
}

}  // namespace

int CmdStats(const CliArgs& args, std::ostream& out, std::ostream& err) {
    Workspace ws;
    std::vector<RowStatistics> rows;
    if (!ViewStatistics(args, err, ws, rows)) return kExitFailed;
    out << AnsiToUtf8(StatisticsTable(rows, ws.FmtSettings));
    return 0;
}

int CmdStatsCsv(const CliArgs& args, std::ostream&, std::ostream& err) {
    const std::string path = *args.Get("stats-csv");
    Workspace ws;
    std::vector<RowStatistics> rows;
    if (!ViewStatistics(args, err, ws, rows)) return kExitFailed;
    if (!AtomicWriteFile(path, BuildStatisticsCsv(rows, ws.FmtSettings))) {
        err << "chartlog: cannot write " << path << "\n";
        return kExitFailed;
    }
    return 0;
}

}  // namespace chartlog
