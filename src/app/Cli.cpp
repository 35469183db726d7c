/*
 * The program's command line: Parse turns "--name value" arguments into a map, and RunCli either
 * hands a view (and history) to the window or runs one command and returns its exit code. RunCli
 * sets handled to false when the window should start: with no arguments, or with only --view and
 * an optional --history. Every other command writes to the given output and error streams and ends
 * the program.
 */
#include "app/Cli.h"

#include <QLocale>
#include <iostream>

#include "model/Version.h"
#include "model/Workspace.h"
#include "platform/Ansi.h"
#include "platform/qt/QtFormatSettings.h"

namespace chartlog {

namespace {

constexpr const char* kVersion = kProgramVersion;

constexpr const char* kHelp =
    "Usage: chartlog [COMMAND]\n"
    "Without a command the window starts.\n"
    "\n"
    "  --view VIEW.HSV [--history FILE.HST]\n"
    "                            start the window on this view (and history)\n"
    "  --version                 print the program version\n"
    "  --help                    this text\n"
    "  --objects PROJECT.SPG     list the objects of a project file\n"
    "  --list ROW --view VIEW.HSV [--history FILE.HST]\n"
    "                            list the entries of a view row as text\n"
    "  --render OUT.png|OUT.svg|OUT.calls --view VIEW.HSV [--history FILE.HST]\n"
    "          [--from DD.MM.YYYY --to DD.MM.YYYY] [--hour-zoom 1..5 --hour-offset H]\n"
    "          [--top-row N] [--size WxH] [--now \"DD.MM.YYYY HH:MM:SS\"]\n"
    "                            paint the chart of a view without a window\n"
    "                            (PNG: \"Up\" filter on every row, zlib level 1)\n"
    "  --refresh [--view VIEW.HSV] [--history FILE.HST] [--mode 0..5] [--type 0..4]\n"
    "          [--address A] [--web-path P] [--native-path P]\n"
    "                            refresh the history file from the central unit\n";

}  // namespace

bool CliArgs::Parse(int argc, char** argv, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // rfind from position 0 is a prefix test, so any argument not starting with "--" stops the
        // parse, including a second word after a flag such as "--version x".
        if (a.rfind("--", 0) != 0) {
            error = "unexpected argument '" + a + "'";
            return false;
        }
        std::string name = a.substr(2);
        // Only the first option names the command; later options only add values, and a repeated
        // name keeps its last value.
        if (command_.empty()) command_ = name;
        static const char* kFlags[] = {"version", "help", "refresh"};
        bool flag = false;
        // These three take no value and are stored with an empty one, so Has finds them and Get
        // returns an empty string rather than nullopt.
        for (auto* f : kFlags) flag = flag || name == f;
        if (flag) {
            values_[name] = "";
            continue;
        }
        // A value-taking option in the last place fails here instead of reading past argv.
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

std::string CliPath(const std::string& utf8) {
    return Utf8ToAnsi(utf8);
}

void ApplySystemFormatSettings(Workspace& ws) {
    ws.FmtSettings = FormatSettingsFromLocale(QLocale::system());
}

int RunCli(int argc, char** argv, bool& handled, WindowStart& start) {
    handled = argc > 1;
    if (!handled) return 0;
    CliArgs args;
    std::string error;
    if (!args.Parse(argc, argv, error)) {
        std::cerr << "chartlog: " << error << "\n";
        return 2;
    }
    const std::string cmd = args.Command();
    if (cmd == "view") {
        const size_t options = args.Has("history") ? 2 : 1;
        // "--view a.hsv --history b.hst" gives argc - 1 = 4 = 2 * 2, so the window starts; any
        // further option breaks the count, and "view" then falls through to the unknown-command
        // message.
        if (static_cast<size_t>(argc - 1) == 2 * options) {
            start.View = CliPath(*args.Get("view"));
            if (auto h = args.Get("history")) start.History = CliPath(*h);
            handled = false;
            return 0;
        }
    }
    HistTable::LeaveAllToExit();  // each command ends the program
    try {
        if (cmd == "version") {
            std::cout << kVersion << "\n";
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
    } catch (const std::exception& e) {
        std::cerr << "chartlog: " << e.what() << "\n";
        return 1;
    }
    std::cerr << "chartlog: unknown command --" << cmd << "\n" << kHelp;
    return 2;
}

}  // namespace chartlog
