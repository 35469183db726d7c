// --objects and --list: the project list and the text listing of a row.
#include <ostream>

#include "app/cli/Cli.h"
#include "app/cli/CliArgs.h"
#include "app/cli/CliPrompter.h"
#include "app/cli/CliViewLoad.h"
#include "model/Listing.h"
#include "model/ProjectReader.h"
#include "model/Workspace.h"
#include "platform/Ansi.h"
#include "platform/Convert.h"

namespace chartlog {

// Prints one tab-separated line per project object. Only a result of 1 from ReadProjectFile counts
// as a read project; anything else ends the command with kExitFailed.
int CmdObjects(const CliArgs& args, std::ostream& out, std::ostream& err) {
    Workspace ws;
    ApplySystemFormatSettings(ws);
    CliPrompter prompter(err);
    const std::string path = *args.Get("objects");
    if (ReadProjectFile(ws, path, prompter) != 1) {
        err << "chartlog: cannot open the project file " << path << "\n";
        return kExitFailed;
    }
    for (const auto& p : ws.Objects) {
        const TObj& o = *p;
        // The columns are name, kind letter, type text, data class, value class, decimals,
        // minimum, maximum, history flag (1 or 0) and description. The line is built in the ANSI
        // encoding and converted to UTF-8 on output.
        std::string line = o.Name + '\t' + std::string(1, Letter(o.Kind)) + '\t' + o.TypeText +
                           '\t' + std::to_string(o.DataClass) + '\t' +
                           std::to_string(o.ValueClass) + '\t' + std::to_string(o.Decimals) + '\t' +
                           FloatToStrFixed(o.MinVal, 5, 1, ws.FmtSettings) + '\t' +
                           FloatToStrFixed(o.MaxVal, 5, 1, ws.FmtSettings) + '\t' +
                           (o.HistEnabled ? "1" : "0") + '\t' + o.Descr;
        out << AnsiToUtf8(line) << "\n";
    }
    return 0;
}

int CmdList(const CliArgs& args, std::ostream& out, std::ostream& err) {
    args.Required("view", "VIEW.HSV");
    Workspace ws;
    ApplySystemFormatSettings(ws);
    CliPrompter prompter(err);
    CliView cv = CliViewOf(args);
    if (!LoadCliView(ws, cv, prompter, err)) return kExitFailed;
    // The object name arrives as UTF-8 and is converted to ANSI to match the names in HistObjs.
    // The error message still shows the name as given.
    const std::string row = Utf8ToAnsi(*args.Get("list"));
    int idx = ws.HistObjs.IndexOf(row);
    if (idx < 0) {
        err << "chartlog: the view has no object " << *args.Get("list") << "\n";
        return kExitFailed;
    }
    // Only the boxes raised while the history loads count toward the check below, so messages from
    // reading the view do not fail the command.
    int errorsBefore = prompter.Count();
    LoadCliHistory(ws, cv, prompter);
    Listing l =
        BuildListing(ShowObjectsFor(ws, idx), ws.Table.Data(), ws.HistCount, 0, ws.FmtSettings);
    for (const auto& line : l.Lines) out << AnsiToUtf8(line) << "\n";
    // A missing history file is an error of the command; skipped lines are not.
    return ws.HistCount < 1 && prompter.Count() > errorsBefore ? kExitFailed : 0;
}

}  // namespace chartlog
