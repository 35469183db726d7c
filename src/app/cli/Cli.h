// The command line: `chartlog --version`, `--objects`, `--list`, `--render`,
// `--export-csv`, `--refresh`, `--help`. Output is UTF-8 on standard output,
// errors on standard error with a non-zero exit code.
#pragma once

#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace chartlog {

struct Workspace;

// Options as given: "--name value" pairs and bare flags.
class CliArgs {
public:
    // Returns false (with `error`) for an option missing its value.
    bool Parse(int argc, char** argv, std::string& error);
    bool Has(const std::string& name) const { return values_.count(name) > 0; }
    std::optional<std::string> Get(const std::string& name) const;
    std::string Command() const { return command_; }

private:
    std::string command_;  // the first option, which picks what to do
    std::map<std::string, std::string> values_;
};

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

// The commands, each with its options parsed.
int CmdObjects(const CliArgs& args, std::ostream& out, std::ostream& err);
int CmdList(const CliArgs& args, std::ostream& out, std::ostream& err);
int CmdRender(const CliArgs& args, std::ostream& out, std::ostream& err);
int CmdRefresh(const CliArgs& args, std::ostream& out, std::ostream& err);
int CmdExportCsv(const CliArgs& args, std::ostream& out, std::ostream& err);

// The user's conventions from the system locale (German for the neutral one).
void ApplySystemFormatSettings(Workspace& ws);

}  // namespace chartlog
