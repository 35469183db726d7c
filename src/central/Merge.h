// The merge of the central unit's history file into the PC's: a time check
// against the last loaded entry, then the complete lines appended, each
// ending in the history format's CR LF.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "central/MergeState.h"
#include "platform/DateTime.h"

namespace chartlog {

struct Workspace;
class Prompter;

enum class MergeResult {
    Merged,           // every complete line is in the PC file (maybe none was new)
    TimeCheckFailed,  // the first new line is older than the last loaded entry
    Failed,           // a file could not be opened or written; nothing appended
};

struct MergeOutcome {
    MergeResult Result = MergeResult::Failed;
    // Offset in the downloaded file just after the last line taken (the
    // skip when there was none).
    std::int64_t MergedEnd = 0;
    // The downloaded file goes on after MergedEnd inside a line, one the
    // control program is still writing: it was left out.
    bool Unfinished = false;
    int Lines = 0;  // lines appended
    // The PC file once the lines are in it.
    PcMark PcAfter;
    // For a failed time check: the first new line's time and the last
    // loaded entry's.
    TDateTime FirstNewTime = 0;
    TDateTime LastEntryTime = 0;
};

// Called when the lines to take are known and before the PC file changes,
// with the outcome as it will be; false stops with nothing written.
using BeforeMergeWrite = std::function<bool(const MergeOutcome& planned)>;

// Appends the complete lines of `downloaded`, from byte `skip` on, to
// `pcFile`. A last line without its line feed is left out. When no line is
// new the PC file is not touched and `beforeWrite` not called. Either every
// line is appended and the file flushed and closed, or the PC file keeps its
// old length. The downloaded file stays.
MergeOutcome MergeHistFile(const Workspace& ws, Prompter& prompter, const std::string& pcFile,
                           const std::string& downloaded, std::int64_t skip = 0,
                           const BeforeMergeWrite& beforeWrite = {});

// Merge mode without a PC file: the complete lines of `downloaded` become
// the new file `pcFile`, written as `temp` (beside it) and renamed into
// place once `beforeWrite` agreed. No time check. Failed (and no `pcFile`)
// when a file cannot be written.
MergeOutcome WriteNewHistFile(const std::string& pcFile, const std::string& temp,
                              const std::string& downloaded,
                              const BeforeMergeWrite& beforeWrite = {});

// The offset just after the last line feed of a file: 0 when it has none,
// -1 when it cannot be read.
std::int64_t CompleteLinesEnd(const std::string& path);

}  // namespace chartlog
