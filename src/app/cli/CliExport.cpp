// --export-csv: the entries of a view's objects in the chart's time window
// as CSV, the file the "E&xport" menu writes for the same view and period.
#include <ostream>

#include "app/cli/Cli.h"
#include "app/cli/CliArgs.h"
#include "app/cli/CliViewLoad.h"
#include "model/CsvExport.h"
#include "model/Workspace.h"
#include "platform/DateTime.h"
#include "platform/Files.h"

namespace chartlog {

int CmdExportCsv(const CliArgs& args, std::ostream&, std::ostream& err) {
    const std::string out = *args.Get("export-csv");
    Workspace ws;
    ApplySystemFormatSettings(ws);
    if (!LoadCliPeriod(ws, args, Now(), err)) return kExitFailed;
    if (!AtomicWriteFile(out, BuildViewCsv(ws))) {
        err << "chartlog: cannot write " << out << "\n";
        return kExitFailed;
    }
    return 0;
}

}  // namespace chartlog
