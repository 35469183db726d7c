#include "app/cli/Cli.h"

#include <QLocale>
#include <algorithm>
#include <iostream>
#include <string_view>
#include <vector>

#include "model/Version.h"
#include "model/Workspace.h"
#include "platform/qt/QtFormatSettings.h"

namespace chartlog {

namespace {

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
    "          [--top-row N] [--size WxH] [--now \"DD.MM.YYYY HH:MM:SS\"]\n"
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
    "      writes the drawing calls as text.\n"
    "  --export-csv OUT.csv --view VIEW.HSV [--history FILE.HST] [--from DATE]\n"
    "          [--to DATE]\n"
    "      Write the entries of the view's objects in the period (as --render\n"
    "      chooses it) as CSV: Zeit;Objekt;Bezeichnung;Wert;Zustand, UTF-8.\n"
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

}  // namespace

namespace {

// What each command takes: whether the command itself is a bare flag, and
// the options that go with it (each with a value).
struct CommandSpec {
    const char* Name;
    bool Flag;
    std::vector<std::string> Options;
};

const std::vector<CommandSpec>& Commands() {
    static const std::vector<CommandSpec> kCommands = {
        {"version", true, {}},
        {"help", true, {}},
        {"objects", false, {}},
        {"list", false, {"view", "history"}},
        {"render",
         false,
         {"view", "history", "from", "to", "hour-zoom", "hour-offset", "top-row", "size", "now"}},
        {"refresh",
         true,
         {"view", "history", "mode", "type", "address", "web-path", "native-path", "timeout"}},
        {"export-csv", false, {"view", "history", "from", "to"}},
        {"view", false, {"history"}},
    };
    return kCommands;
}

}  // namespace

bool CliArgs::Parse(int argc, char** argv, std::string& error) {
    const CommandSpec* spec = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--", 0) != 0 || a.size() == 2) {
            error = "unexpected argument '" + a + "'";
            return false;
        }
        const std::string name = a.substr(2);
        bool flag = false;
        if (!spec) {
            for (const CommandSpec& c : Commands())
                if (name == c.Name) spec = &c;
            if (!spec) {
                error = "unknown command --" + name;
                return false;
            }
            command_ = name;
            flag = spec->Flag;
        } else if (std::find(spec->Options.begin(), spec->Options.end(), name) ==
                   spec->Options.end()) {
            error = "--" + command_ + " has no option --" + name;
            return false;
        }
        if (values_.count(name)) {
            error = "option --" + name + " is given twice";
            return false;
        }
        if (flag) {
            values_[name] = "";
            continue;
        }
        if (i + 1 >= argc) {
            error = "option --" + name + " needs a value";
            return false;
        }
        values_[name] = argv[++i];
    }
    return true;
}

std::optional<std::string> CliArgs::Get(const std::string& name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void ApplySystemFormatSettings(Workspace& ws) {
    ws.FmtSettings = FormatSettingsFromLocale(QLocale::system());
}

int RunCli(int argc, char** argv, bool& handled, WindowStart& start) {
    handled = argc > 1;
    if (!handled) return 0;
    // A view file alone, as a double click or "open with" passes it.
    if (argc == 2 && std::string_view(argv[1]).rfind("--", 0) != 0) {
        start.View = argv[1];
        handled = false;
        return 0;
    }
    CliArgs args;
    std::string error;
    if (!args.Parse(argc, argv, error)) {
        std::cerr << "chartlog: " << error << " (see chartlog --help)\n";
        return 2;
    }
    const std::string cmd = args.Command();
    if (cmd == "view") {
        start.View = *args.Get("view");
        if (auto h = args.Get("history")) start.History = *h;
        handled = false;
        return 0;
    }
    HistTable::LeaveAllToExit();  // each command ends the program
    try {
        if (cmd == "version") {
            std::cout << kProgramVersion << "\n";
            return 0;
        }
        if (cmd == "help") {
            std::cout << kHelp;
            return 0;
        }
        if (cmd == "objects") return CmdObjects(args, std::cout, std::cerr);
        if (cmd == "list") return CmdList(args, std::cout, std::cerr);
        if (cmd == "render") return CmdRender(args, std::cout, std::cerr);
        if (cmd == "refresh") return CmdRefresh(args, std::cout, std::cerr);
        if (cmd == "export-csv") return CmdExportCsv(args, std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "chartlog: " << e.what() << "\n";
        return 1;
    }
    std::cerr << "chartlog: unknown command --" << cmd << "\n" << kHelp;
    return 2;
}

}  // namespace chartlog
