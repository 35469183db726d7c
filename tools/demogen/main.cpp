// chartlog-demogen: writes the demo installation or the benchmark files.
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include <QLocale>

#include "demogen/Generator.h"
#include "platform/Files.h"
#include "platform/qt/QtFormatSettings.h"

namespace {

constexpr const char* kUsage =
    "Usage: chartlog-demogen --demo DIR\n"
    "       chartlog-demogen --bench DIR --lines N [--objects 200 --view-objects 50]\n"
    "--demo writes Demo.SPG, Demo_scrambled.SPG, Demo.HSV and history.hst, the\n"
    "history ending now, its dates in the conventions of the system's locale\n"
    "(the program reads them with those); --bench writes Bench.SPG, Bench.HSV\n"
    "and history_N.hst in German conventions.\n";

// Accepts only a decimal number with nothing after its digits and not negative, so "", "12x" and
// "-3" fail. `out` is written even when the text fails.
bool ParseCount(const char* text, long long& out) {
    char* end = nullptr;
    out = std::strtoll(text, &end, 10);
    return end != text && *end == '\0' && out >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Paths as UTF-8, on Windows from the UTF-16 command line.
    const std::vector<std::string> args = chartlog::ProgramArguments(argc, argv);
    std::string demo, bench;
    // -1 marks --lines as not given, which the check after the loop catches.
    long long lines = -1, objects = 200, viewObjects = 50;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help") {
            std::cout << kUsage;
            return 0;
        }
        // Every option except --help takes a value, so an option that ends the command line is an
        // error.
        if (i + 1 >= args.size()) {
            std::cerr << "chartlog-demogen: " << a << " needs a value\n" << kUsage;
            return 2;
        }
        const char* v = args[++i].c_str();
        bool ok = true;
        if (a == "--demo")
            demo = v;
        else if (a == "--bench")
            bench = v;
        else if (a == "--lines")
            ok = ParseCount(v, lines);
        else if (a == "--objects")
            ok = ParseCount(v, objects) && objects > 0;
        else if (a == "--view-objects")
            ok = ParseCount(v, viewObjects);
        else
            ok = false;
        // Unknown options also end here, because they leave `ok` false.
        if (!ok) {
            std::cerr << "chartlog-demogen: bad argument " << a << " " << v << "\n" << kUsage;
            return 2;
        }
    }
    // Exactly one of --demo and --bench must be given, and --bench also needs --lines. For
    // example, both given, neither given, or --bench without --lines prints the usage and exits
    // with 2.
    if (demo.empty() == bench.empty() || (!bench.empty() && lines < 0)) {
        std::cerr << kUsage;
        return 2;
    }
    try {
        if (!demo.empty()) {
            chartlog::gen::WriteDemo(demo, chartlog::Now(),
                                     chartlog::FormatSettingsFromLocale(QLocale::system()));
        } else {
            std::string history;
            // WriteBenchFiles fills `history`, which goes to standard output.
            chartlog::gen::WriteBenchFiles(bench, lines, static_cast<int>(objects),
                                           static_cast<int>(viewObjects), history);
            std::cout << history << "\n";
        }
    } catch (const std::exception& e) {
        std::cerr << "chartlog-demogen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
