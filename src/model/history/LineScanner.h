// The line scanner: the lines of one chunk of a history file into entries
// of view objects. It has two builds, chosen once by the processor: a
// baseline (SSE2 on x86-64, else byte by byte) and, where GCC or Clang
// build for x86-64, one compiled for AVX2 and BMI2 as a whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/Workspace.h"
#include "model/history/NameIndex.h"
#include "model/history/TimeParser.h"

namespace chartlog {

// Which parse the scan uses: the fastest the processor runs, or the one
// every processor runs (for tests that compare the two).
enum class ScanLevel { Best, Baseline };
void SetScanLevel(ScanLevel level);

}  // namespace chartlog

namespace chartlog::history {

// Zero bytes after each chunk's text, so a line's bytes can be compared 64
// at a time without running past the buffer.
inline constexpr size_t kPad = 64;

struct ChunkResult {
    long long Lines = 0;
    long long BadDates = 0;
    std::string FirstBadDate;
    size_t Consumed = 0;  // bytes up to just after the last line feed
    bool Rising = true;
    bool Ready = false;  // parsed, not yet handed over
    std::vector<THistEntry> Entries;
};

// One worker's parser: its own remembered date, the shared name index.
class LineParser {
public:
    LineParser(const Workspace& ws, const NameIndex& names)
        : names_(names), times_(ws.FmtSettings), sep_(ws.FmtSettings.DecimalSeparator) {}

    // The lines of buf[0, len); buf has kPad readable bytes after len.
    // `Scan` is one of the builds (LineScanner.cpp).
    template <class Scan>
    void ParseChunk(const char* buf, size_t len, bool countOnly, ChunkResult& r);

private:
    // The line [p, e); with `marked`, `semis` holds its semicolons.
    template <class Scan>
    void Parse(const NameIndex::Finder& names, const char* p, const char* e, bool marked,
               std::uint64_t semis, ChunkResult& r);

    const NameIndex& names_;
    TimeParser times_;
    char sep_;
};

// ParseChunk in the build the processor runs (see SetScanLevel).
using ParseChunkFn = void (*)(LineParser&, const char*, size_t, bool, ChunkResult&);
ParseChunkFn ChooseParse();

}  // namespace chartlog::history
