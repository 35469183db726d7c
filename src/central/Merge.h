// The merge of the central unit's history file into the PC's: a time check
// against the last loaded entry, then the complete lines appended.
#pragma once

#include <cstdint>
#include <string>

namespace chartlog {

struct Workspace;
class Prompter;

enum class MergeResult {
    Merged,
    TimeCheckFailed,  // the first new line is older than the last loaded entry
    Failed,           // a file could not be opened or written; nothing appended
};

struct MergeOutcome {
    MergeResult Result = MergeResult::Failed;
    // Offset in the downloaded file just after the last line appended.
    std::int64_t MergedEnd = 0;
};

extern const char* const kTimeCheckError;

// Appends the lines of `downloaded`, from byte `skip` on, to `pcFile`. A
// last line without its line feed is left out. Either every line is
// appended and the file flushed and closed, or the PC file keeps its old
// length. The downloaded file stays.
MergeOutcome MergeHistFile(const Workspace& ws, Prompter& prompter, const std::string& pcFile,
                           const std::string& downloaded, std::int64_t skip = 0);

}  // namespace chartlog
