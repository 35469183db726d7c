// The line scanner behind the history load: reads the lines of a byte range
// of a history file into entries of view objects, in chunks that two
// workers parse at once, handing the entries over in file order.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <string>
#include <string_view>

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

// The UTF-8 byte-order mark some editors write at the start of a text file:
// it belongs to no line.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
// 3 when the stream begins with it, else 0; the stream is left at its start.
std::int64_t BomLength(std::istream& in);

// Scans the lines that begin in [begin, end) of `path` (`begin` must be a
// line start, a `begin` of 0 passes over a byte-order mark); text after the
// last line feed is not a line. With a null `sink` the lines are only
// counted.
HistScanTotals ScanHistLines(const Workspace& ws, const std::string& path, std::int64_t begin,
                             std::int64_t end, const HistSink& sink);

// Which parse the scan uses: the fastest the processor runs, or the one
// every processor runs (for tests that compare the two).
enum class ScanLevel { Best, Baseline };
void SetScanLevel(ScanLevel level);

// The length of the file at `path`, or -1 when it cannot be opened for reading.
std::int64_t HistFileSize(const std::string& path);

// A hash of the bytes [from, to) of `path`; false when they cannot be read.
bool HashFileRange(const std::string& path, std::int64_t from, std::int64_t to,
                   std::uint64_t& hash);

}  // namespace chartlog
