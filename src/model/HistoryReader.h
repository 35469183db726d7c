// The history file (*.HST): one line per value change,
// "date time;object;value;(whole value)". Read in one pass into a table
// reserved once; a reload of a file that only grew reads just the new lines.
#pragma once

#include <cstdint>
#include <string>

#include "model/Workspace.h"

namespace chartlog {

class Prompter;

struct HistReadResult {
    // Pass 0: non-empty lines; pass 1: entries stored; kCannotOpen.
    long long Count = 0;
    // Lines whose first field is no date and time: skipped, counted here.
    long long BadDateLines = 0;
    std::string FirstBadDate;  // that field of the first such line (bytes)
    bool TimesRising = true;   // pass 1: the stored times never fall
};

// Reads `path` once. Pass 0 counts the non-empty lines; pass 1 stores the
// entries of view objects into `table` (room for `room` entries).
HistReadResult ReadHistFile(const Workspace& ws, const std::string& path, int pass,
                            THistEntry* table = nullptr, size_t room = 0);

// Makes ws.Table hold the entries of ws.HistFile; returns the new HistCount.
// When the file only grew since the table was loaded from it (same bytes up
// to the old end, same view list and conventions, ReloadNeeded not set),
// only the appended lines are read; the table is the same as after a whole
// load. Tells the user through `prompter` when the file is missing or
// empty, and once after the load when lines were skipped for a bad date.
int LoadHistory(Workspace& ws, Prompter& prompter);

// Decimal text to number, also accepting "." where the separator is ",";
// 0.0 when it does not convert.
double ReadFloat(std::string_view text, const FormatSettings& fs);

}  // namespace chartlog
