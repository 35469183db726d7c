/*
 * Dispatches the program's command line. RunCli either returns a view and history path for the
 * window to start with, or runs one command and returns its exit code. Commands builds the table
 * of each command's name, whether it takes a value, its options and its run function.
 * CliArgs::Parse checks the arguments against that table, and the chosen command writes to
 * standard output and standard error. A UsageError from the parser or a command gives exit code 2,
 * and any other exception gives 1.
 */
#include "app/cli/Cli.h"

#include <QLocale>
#include <iostream>
#include <string_view>
#include <vector>

#include "app/cli/CliArgs.h"
#include "model/Version.h"
#include "model/Workspace.h"
#include "platform/qt/QtFormatSettings.h"

namespace chartlog {

namespace {

// The text printed by --help. What a command line may actually contain is decided by the table in
// Commands, so an option added there needs its line here too.
constexpr const char* kHelp =
    "Usage: chartlog [COMMAND [OPTIONS] | VIEW.HSV]\n"
    "Without a command the window starts: on VIEW.HSV when it is given, else\n"
    "on the view it showed last. Each command takes only the options listed\n"
    "with it; paths and texts are UTF-8, dates DD.MM.YYYY.\n"
    "\n"
    "  --view VIEW.HSV [--history FILE.HST]\n"
    "      Start the window on this view, shown on the view's own history file\n"
    "      (or FILE.HST).\n"
    "  --version      Print the program version.\n"
    "  --help         This text.\n"
    "  --objects PROJECT.SPG\n"
    "      List the objects of a project file, one a line, tab-separated.\n"
    "  --list ROW --view VIEW.HSV [--history FILE.HST]\n"
    "      List the entries of the view row named ROW (an object name, any\n"
    "      letter case) as text, with the objects drawn into that row.\n"
    "  --render OUT.png|OUT.svg|OUT.pdf|OUT.calls --view VIEW.HSV [--history FILE.HST]\n"
    "          [--from DATE] [--to DATE] [--hour-zoom 1..5 [--hour-offset 0..23]]\n"
    "          [--top-row N] [--size WxH] [--now \"DD.MM.YYYY HH:MM:SS\"] [--overlay]\n"
    "      Paint the chart of a view without a window. The period is yesterday\n"
    "      and today unless --from/--to say otherwise. --hour-zoom shows the\n"
    "      hours of the day --from (24, 12, 4, 2 or 1 hours for 1 to 5) from\n"
    "      the hour --hour-offset; --to then only sets the end date shown in\n"
    "      the header. --top-row is the index (from 0) of the first view object\n"
    "      laid out, as the vertical scroll bar sets it. --size is the picture\n"
    "      in pixels (default: 1200 wide and as high as every row from the top\n"
    "      row needs; with --size rows that do not fit are cut as in the\n"
    "      window). --now is the present moment (default:\n"
    "      the clock). OUT.png is written for speed (\"Up\" filter on every row,\n"
    "      zlib level 1); OUT.pdf is one page of the chart's size; OUT.calls\n"
    "      writes the drawing calls as text. --overlay lays the period before\n"
    "      under it, moved by the period's length (\"Vorperiode einblenden\").\n"
    "  --export-csv OUT.csv --view VIEW.HSV [--history FILE.HST] [--from DATE]\n"
    "          [--to DATE]\n"
    "      Write the entries of the view's objects in the period (as --render\n"
    "      chooses it) as CSV: Zeit;Objekt;Bezeichnung;Wert;Zustand, UTF-8.\n"
    "  --stats --view VIEW.HSV [--history FILE.HST] [--from DATE] [--to DATE]\n"
    "          [--now \"DD.MM.YYYY HH:MM:SS\"]\n"
    "      Print the statistics of every row over the period (as --export-csv\n"
    "      chooses it; nothing counts after --now): minimum, maximum,\n"
    "      time-weighted mean, last value and entries of numeric objects; time,\n"
    "      share and times entered of each state of the others.\n"
    "  --stats-csv OUT.csv --view VIEW.HSV [--history FILE.HST] [--from DATE]\n"
    "          [--to DATE] [--now \"DD.MM.YYYY HH:MM:SS\"]\n"
    "      Write the same statistics as CSV (UTF-8, \";\"), the file of the\n"
    "      window's \"Statistik als CSV...\".\n"
    "  --refresh [--view VIEW.HSV] [--history FILE.HST] [--mode 0..5]\n"
    "          [--type 0..4] [--address HOST[:PORT]] [--web-path P] [--native-path P]\n"
    "          [--timeout MS]\n"
    "      Bring the history file up to date from the central unit, as the\n"
    "      window's \"Aktualisieren\" does; options not given come from the\n"
    "      window's stored settings. --type chooses the central unit and\n"
    "      fills in its default paths unless they are given:\n"
    "        0 CCU3 - USB-Stick, 1 CCU2 - SD-Karte, 2 CCU - USB-Stick,\n"
    "        3 QZ-Box, 4 none (give both paths).\n"
    "      --mode is the refresh mode:\n"
    "        0, 1  overwrite the PC file with the central unit's file\n"
    "        2, 3  append the central unit's new lines to the PC file, then\n"
    "              delete the file on the central unit\n"
    "        4, 5  the PC is the central unit: nothing is fetched\n"
    "      (the odd modes repeat in the window at the chosen interval).\n"
    "      --timeout is the connect and read time-out in ms (default 12000).\n"
    "\n"
    "Exit codes: 0 done (for --refresh also when nothing was new), 1 failed\n"
    "(the message says why), 2 wrong options; --refresh also 3 the central\n"
    "unit has no history file (nothing new yet) and 4 another refresh of the\n"
    "same history file kept running.\n";

int CmdVersion(const CliArgs&, std::ostream& out, std::ostream&) {
    out << kProgramVersion << "\n";
    return 0;
}

// Writes the help text unchanged and returns 0, like any command that succeeds.
int CmdHelp(const CliArgs&, std::ostream& out, std::ostream&) {
    out << kHelp;
    return 0;
}

// Every command with the options it takes (all of them with a value); the
// first option of a command line picks the command.
const std::vector<CliCommand>& Commands() {
    // The table is built once, on first use, and kept until exit, because the parsed CliArgs
    // points into it. A command's own value is stored under the command's name: `--list Pump
    // --view a.hsv` gives list=Pump and view=a.hsv. --overlay is the only option read as a bare
    // flag.
    static const std::vector<CliCommand> kCommands = {
        {"version", false, {}, CmdVersion},
        {"help", false, {}, CmdHelp},
        {"objects", true, {}, CmdObjects},
        {"list", true, {{"view"}, {"history"}}, CmdList},
        {"render",
         true,
         {{"view"},
          {"history"},
          {"from"},
          {"to"},
          {"hour-zoom"},
          {"hour-offset"},
          {"top-row"},
          {"size"},
          {"now"},
          {"overlay", false}},
         CmdRender},
        {"refresh",
         false,
         {{"view"},
          {"history"},
          {"mode"},
          {"type"},
          {"address"},
          {"web-path"},
          {"native-path"},
          {"timeout"}},
         CmdRefresh},
        {"export-csv", true, {{"view"}, {"history"}, {"from"}, {"to"}}, CmdExportCsv},
        {"stats", false, {{"view"}, {"history"}, {"from"}, {"to"}, {"now"}}, CmdStats},
        {"stats-csv", true, {{"view"}, {"history"}, {"from"}, {"to"}, {"now"}}, CmdStatsCsv},
        // Starts the window: no command to run.
        {"view", true, {{"history"}}},
    };
    return kCommands;
}

}  // namespace

// Number and date conventions come from the system locale. The command-line date options ignore
// these and are always read in German form.
void ApplySystemFormatSettings(Workspace& ws) {
    ws.FmtSettings = FormatSettingsFromLocale(QLocale::system());
}

int RunCli(int argc, char** argv, bool& handled, WindowStart& start) {
    // With no arguments the window starts on its stored view, and handled stays false.
    handled = argc > 1;
    if (!handled) return 0;
    // A view file alone, as a double click or "open with" passes it.
    if (argc == 2 && std::string_view(argv[1]).rfind("--", 0) != 0) {
        // A single argument that does not begin with "--", such as `chartlog a.hsv`, is opened as
        // a view without parsing. A single argument like `--help` goes through the parser.
        start.View = argv[1];
        handled = false;
        return 0;
    }
    try {
        const CliArgs args =
            CliArgs::Parse(std::vector<std::string>(argv + 1, argv + argc), Commands());
        const CliCommand& command = args.Command();
        if (!command.Run) {
            // Only the view entry has no run function. That entry takes a value, so Get("view") is
            // never empty here.
            start.View = *args.Get("view");
            if (auto h = args.Get("history")) start.History = *h;
            handled = false;
            return 0;
        }
        HistTable::LeaveAllToExit();  // each command ends the program
        return command.Run(args, std::cout, std::cerr);
    } catch (const UsageError& e) {
        std::cerr << "chartlog: " << e.what() << " (see chartlog --help)\n";
        return kExitUsage;
    } catch (const std::exception& e) {
        // Any other exception a command lets escape ends with its message and exit code 1, without
        // the hint to --help.
        std::cerr << "chartlog: " << e.what() << "\n";
        return kExitFailed;
    }
}

}  // namespace chartlog
