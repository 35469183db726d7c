// The command line: `chartlog --version`, `--objects`, `--list`, `--render`,
// `--export-csv`, `--stats`, `--stats-csv`, `--refresh`, `--help`. Output is UTF-8 on standard
// output, errors on standard error with a non-zero exit code.
#pragma once

#include <iosfwd>
#include <string>

namespace chartlog {

struct Workspace;
class CliArgs;

// What the window is started with from the command line (UTF-8 paths, the
// workspace's form).
struct WindowStart {
    std::string View;
    std::string History;
};

// Runs a command-line command; returns the exit code. `handled` is false
// when the window is to start instead: without arguments, with a view file
// alone, or with only --view (and --history), which `start` then holds.
int RunCli(int argc, char** argv, bool& handled, WindowStart& start);

// The commands, each with its options parsed (a wrong option value is a
// UsageError).
int CmdObjects(const CliArgs& args, std::ostream& out, std::ostream& err);
int CmdList(const CliArgs& args, std::ostream& out, std::ostream& err);
int CmdRender(const CliArgs& args, std::ostream& out, std::ostream& err);
int CmdRefresh(const CliArgs& args, std::ostream& out, std::ostream& err);
int CmdExportCsv(const CliArgs& args, std::ostream& out, std::ostream& err);
int CmdStats(const CliArgs& args, std::ostream& out, std::ostream& err);
int CmdStatsCsv(const CliArgs& args, std::ostream& out, std::ostream& err);

// The user's conventions from the system locale (German for the neutral one).
void ApplySystemFormatSettings(Workspace& ws);

}  // namespace chartlog
