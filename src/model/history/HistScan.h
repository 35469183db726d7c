// The scan of a byte range of a history file: split at line starts into
// chunks of about 1 MiB that two workers parse at once (LineScanner.h),
// the entries of view objects handed over in file order.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "model/Workspace.h"

namespace chartlog {

struct HistScanTotals {
    bool Failed = false;     // the file could not be read
    long long Lines = 0;     // non-empty lines
    long long BadDates = 0;  // lines skipped because field 1 is no date and time
    std::string FirstBadDate;
    std::int64_t ReadEnd = 0;  // just after the last line feed read
};

// Receives the entries of one chunk, in file order across calls; `rising`
// says whether their times never fall within the chunk.
using HistSink = std::function<void(const THistEntry* entries, size_t n, bool rising)>;

// Scans the lines that begin in [begin, end) of `path` (`begin` must be a
// line start, a `begin` of 0 passes over a byte-order mark); text after the
// last line feed is not a line. With a null `sink` the lines are only
// counted.
HistScanTotals ScanHistLines(const Workspace& ws, const std::string& path, std::int64_t begin,
                             std::int64_t end, const HistSink& sink);

}  // namespace chartlog
