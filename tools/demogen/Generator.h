// Deterministic generator of installations: project, scrambled project,
// view and history files, for the demo and for the benchmarks. All data is
// made up here. Times are local wall-clock times.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/DateTime.h"

namespace chartlog::gen {

struct HistorySpec {
    std::string Path;            // the *.HST file to write
    std::vector<std::string> ObjectNames;  // names written in field 2
    long long Lines = 0;         // exact number of lines written
    TDateTime Start = 0;         // first line's time
    TDateTime End = 0;           // last line's time (times rise between)
    unsigned Seed = 1;
};

// Writes exactly spec.Lines history lines in German conventions
// ("dd.mm.yyyy hh:nn:ss;NAME;value;" with "(n)" in field 4 for state
// objects), spread over [Start, End].
void WriteHistory(const HistorySpec& spec);

struct BenchSet {
    std::string ProjectFile;  // 'Objects' objects
    std::string ViewFile;     // the first 'ViewObjects' of them, every draw type
    std::vector<std::string> ObjectNames;
};

// Writes Bench.SPG and Bench.HSV into `dir` (the view names the history
// file `historyFile`) and returns their paths and the object names.
BenchSet WriteBenchSet(const std::string& dir, int objects, int viewObjects,
                       const std::string& historyFile);

// Writes the demo installation into `dir`: Demo.SPG, Demo_scrambled.SPG,
// Demo.HSV and history.hst (about 90 days ending at `now`).
void WriteDemo(const std::string& dir, TDateTime now);

}  // namespace chartlog::gen
