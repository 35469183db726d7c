// The command-line parser every command uses: each command names the options
// it takes in a table, and every wrong command line, whether the parser or
// the command finds it, ends in one UsageError (exit code 2).
#pragma once

#include <iosfwd>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/DateTime.h"

namespace chartlog {

// Exit codes every command shares (--refresh adds its own from 3 on).
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// A wrong command line; what() says what is wrong, without the program's
// prefix.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CliArgs;

// An option that may follow a command: its name without "--", and whether
// a value follows it.
struct CliOption {
    const char* Name;
    bool TakesValue = true;
};

// A command: the option that comes first and picks it, whether it takes a
// value itself, the options that may follow, and what runs it (none for
// the start of the window).
struct CliCommand {
    const char* Name;
    bool TakesValue;
    std::vector<CliOption> Options;
    int (*Run)(const CliArgs& args, std::ostream& out, std::ostream& err) = nullptr;
};

// A command line read against the commands' table.
class CliArgs {
public:
    // `args` without the program's name. Throws UsageError for an argument
    // that is no option, an unknown command, an option the command does not
    // take, an option given twice and a value missing. The result refers to
    // `commands`, which must outlive it.
    static CliArgs Parse(const std::vector<std::string>& args,
                         const std::vector<CliCommand>& commands);

    const CliCommand& Command() const { return *command_; }
    bool Has(const std::string& name) const { return values_.count(name) > 0; }
    std::optional<std::string> Get(const std::string& name) const;

    // The value of an option the command cannot do without; UsageError
    // "--list needs --view VIEW.HSV" for Required("view", "VIEW.HSV").
    std::string Required(const std::string& name, const std::string& what) const;
    // Typed values, empty when the option is not given; a value that is no
    // such thing is a UsageError that names the option and the value.
    // A whole number from `lo` to `hi`.
    std::optional<int> Int(const std::string& name, int lo, int hi) const;
    // A day, DD.MM.YYYY.
    std::optional<TDateTime> Date(const std::string& name) const;
    // A moment, "DD.MM.YYYY HH:MM:SS".
    std::optional<TDateTime> DateTime(const std::string& name) const;

private:
    std::optional<TDateTime> Moment(const std::string& name, bool withTime) const;

    const CliCommand* command_ = nullptr;
    std::map<std::string, std::string> values_;  // the command's own too
};

}  // namespace chartlog
