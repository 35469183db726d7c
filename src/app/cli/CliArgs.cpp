/*
 * Reads a command line against the command table and hands out its values, plain or typed. Parse
 * makes one pass: the first argument must name a command, and each later one must be an option of
 * it. Every name and value goes into one map, which Get, Required, Int, Date and DateTime read
 * afterwards. Each problem is thrown as UsageError.
 */
#include "app/cli/CliArgs.h"

#include <algorithm>

#include "platform/Convert.h"
#include "platform/FormatSettings.h"

namespace chartlog {

CliArgs CliArgs::Parse(const std::vector<std::string>& args,
                       const std::vector<CliCommand>& commands) {
    CliArgs parsed;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A bare word or a lone "--" is rejected, because values are taken only right after an
        // option that takes one.
        if (a.rfind("--", 0) != 0 || a.size() == 2)
            throw UsageError("unexpected argument '" + a + "'");
        const std::string name = a.substr(2);
        bool takesValue = false;
        if (!parsed.command_) {
            auto c = std::find_if(commands.begin(), commands.end(),
                                  [&](const CliCommand& known) { return name == known.Name; });
            if (c == commands.end()) throw UsageError("unknown command --" + name);
            parsed.command_ = &*c;
            takesValue = c->TakesValue;
        } else {
            const std::vector<CliOption>& options = parsed.command_->Options;
            auto o = std::find_if(options.begin(), options.end(),
                                  [&](const CliOption& known) { return name == known.Name; });
            if (o == options.end())
                throw UsageError("--" + std::string(parsed.command_->Name) + " has no option --" +
                                 name);
            takesValue = o->TakesValue;
        }
        // The command's name shares the map, so a repeated command is caught here as well.
        if (parsed.values_.count(name)) throw UsageError("option --" + name + " is given twice");
        if (!takesValue) {
            parsed.values_[name] = "";
            continue;
        }
        if (i + 1 >= args.size()) throw UsageError("option --" + name + " needs a value");
        // The next argument is taken whatever it looks like, so `--from --to` gives --from the
        // value "--to".
        parsed.values_[name] = args[++i];
    }
    // This is reached only for an empty list, because a first pass always sets the command or
    // throws.
    if (!parsed.command_) throw UsageError("no command");
    return parsed;
}

std::optional<std::string> CliArgs::Get(const std::string& name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::string CliArgs::Required(const std::string& name, const std::string& what) const {
    auto value = Get(name);
    if (!value)
        throw UsageError("--" + std::string(command_->Name) + " needs --" + name + " " + what);
    return *value;
}

std::optional<int> CliArgs::Int(const std::string& name, int lo, int hi) const {
    const auto text = Get(name);
    if (!text) return std::nullopt;
    int v = 0;
    // Bounds are inclusive: Int("mode", 0, 5) accepts 0 and 5 and rejects 6.
    if (!TryStrToInt(*text, v) || v < lo || v > hi)
        throw UsageError("--" + name + " needs a whole number from " + std::to_string(lo) + " to " +
                         std::to_string(hi) + ", not '" + *text + "'");
    return v;
}

std::optional<TDateTime> CliArgs::Date(const std::string& name) const {
    return Moment(name, false);
}

std::optional<TDateTime> CliArgs::DateTime(const std::string& name) const {
    return Moment(name, true);
}

std::optional<TDateTime> CliArgs::Moment(const std::string& name, bool withTime) const {
    const auto text = Get(name);
    if (!text) return std::nullopt;
    // Always the German form, whatever the system locale, as the help text promises.
    const FormatSettings fs = FormatSettings::German();
    TDateTime t = 0;
    if (!(withTime ? TryStrToDateTime(*text, fs, t) : TryStrToDate(*text, fs, t)))
        throw UsageError("--" + name + " needs " +
                         (withTime ? "\"DD.MM.YYYY HH:MM:SS\"" : "DD.MM.YYYY") + ", not '" + *text +
                         "'");
    return t;
}

}  // namespace chartlog
