// Deterministic generator of installations: project, scrambled project,
// view and history files, for the demo and for the benchmarks. All data is
// made up here. Times are local wall-clock times.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/DateTime.h"
#include "platform/FormatSettings.h"

namespace chartlog::gen {

struct HistorySpec {
    std::string Path;                      // the *.HST file to write
    std::vector<std::string> ObjectNames;  // names written in field 2
    // Per name: the number of states of a state object, 0 (or missing) for
    // a numeric object with one decimal.
    std::vector<int> States;
    long long Lines = 0;  // exact number of lines written
    TDateTime Start = 0;  // first line's time
    TDateTime End = 0;    // last line's time (times rise between)
    unsigned Seed = 1;
    // The conventions of the dates written (those the reader will use).
    FormatSettings Formats = FormatSettings::German();
};

// Writes exactly spec.Lines history lines in spec.Formats' conventions
// ("dd.mm.yyyy hh:nn:ss;NAME;value;" with "(n)" in field 4 for state
// objects), spread over [Start, End]. The times are wall-clock times of a
// steady clock: across the autumn clock change the hour repeats, so there
// the times fall once. Throws std::runtime_error when it cannot write.
void WriteHistory(const HistorySpec& spec);

struct BenchSet {
    std::string ProjectFile;  // 'Objects' objects
    std::string ViewFile;     // the first 'ViewObjects' of them, every draw type
    std::vector<std::string> ObjectNames;
    std::vector<int> States;  // per name, as in HistorySpec
};

// Writes Bench.SPG and Bench.HSV into `dir` (the view names the history
// file `historyFile`) and returns their paths and the object names.
BenchSet WriteBenchSet(const std::string& dir, int objects, int viewObjects,
                       const std::string& historyFile);

// The benchmark installation with a history of `lines` lines: Bench.SPG,
// Bench.HSV and history_<lines>.hst in `dir`, the history spanning
// 01.09.2026 to 31.12.2026 (across the autumn clock change). Returns the
// set; the history file's path is historyPath.
BenchSet WriteBenchFiles(const std::string& dir, long long lines, int objects, int viewObjects,
                         std::string& historyPath);
std::string BenchHistoryName(long long lines);

// Writes the demo installation into `dir`: Demo.SPG, Demo_scrambled.SPG,
// Demo.HSV and history.hst (about 90 days ending at `now`).
// Dates are written in the conventions `fs`, those of the machine the
// program will read them on.
void WriteDemo(const std::string& dir, TDateTime now,
               const FormatSettings& fs = FormatSettings::German());

}  // namespace chartlog::gen
