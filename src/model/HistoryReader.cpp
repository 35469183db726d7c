/*
 * Loads the history file into the workspace table, or reads it once into a caller's buffer.
 * LoadHistory first tries the append reload; when that declines, FullLoad reserves the table once,
 * scans the whole file through a TableFiller sink and shrinks the table to the stored count. It
 * then records a load mark (size, read end, tail hash, view key, format settings, counts) for the
 * next append reload to compare against. ReadHistFile is a separate reader that either only counts
 * or copies the entries into a caller's array.
 */
#include "model/HistoryReader.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <system_error>

#include "model/Texts.h"
#include "model/history/AppendReload.h"
#include "model/history/HistFile.h"
#include "model/history/HistScan.h"
#include "model/history/TableFiller.h"
#include "platform/Ansi.h"
#include "platform/Convert.h"
#include "platform/Files.h"
#include "platform/Prompter.h"

namespace chartlog {

namespace {

using history::EntryBound;
using history::kMaxEntries;
using history::TableFiller;
using history::TailHash;
using history::ViewKey;

// What the load says when it finds no line to read. A missing or empty file
// keeps the program's own text; a folder, or a file that may not be read,
// says so instead of calling it missing.
std::string NoLinesText(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path p = ToFsPath(path);
    // The error_code overload reports failure through `ec` instead of throwing, so a path that
    // cannot be examined falls through to the later checks.
    if (!path.empty() && std::filesystem::is_directory(p, ec)) return text::FolderNotFile(path);
    if (FileExists(path) && !std::ifstream(p, std::ios::binary)) return text::FileNotReadable(path);
    return text::FileNotFound(path);
}

// Room reserved beyond the file's own bound for what later reloads append.
constexpr std::int64_t kGrowthBytes = 64 << 20;

void ReportBadDates(const HistLoadMark& mark, Prompter& prompter) {
    if (mark.BadDateLines == 0) return;
    prompter.ShowError(text::BadDatesSkipped(MessageQuote(mark.FirstBadDate), mark.BadDateLines));
}

// Releasing the table and zeroing HistCount and TimesRising first means every early return leaves
// no stale entries behind.
void FullLoad(Workspace& ws, Prompter& prompter) {
    HistTable& table = ws.Table;
    table.Release();
    ws.TimesRising = false;
    ws.HistCount = 0;
    const std::string& path = ws.HistFile;
    const std::int64_t size = HistFileSize(path);
    if (size < 0) {
        ws.HistCount = kCannotOpen;
        prompter.ShowError(NoLinesText(path));
        return;
    }
    bool ok = false;
    // The tail hash is taken before the scan; when it fails, `ok` stays false and the mark's Size
    // becomes -1.
    const std::uint64_t tail = TailHash(path, size, ok);
    // One reservation for the file and what later reloads append; where
    // address space is short, the exact count of lines instead.
    if (!table.Reserve(EntryBound(size + std::max(size, kGrowthBytes)))) {
        // A counting-only scan with a null sink gives the exact line count for a smaller
        // reservation.
        const HistScanTotals count = ScanHistLines(ws, path, 0, size, nullptr);
        // The count is clamped to kMaxEntries and given two spare slots. When no reservation
        // succeeds, bad_alloc is thrown; with zero lines nothing is reserved and the scan below
        // finds no lines.
        if (count.Lines > 0 &&
            !table.Reserve(static_cast<size_t>(std::min(count.Lines, kMaxEntries)) + 2))
            throw std::bad_alloc();
    }
    TableFiller fill{table};
    const HistScanTotals read = ScanHistLines(ws, path, 0, size, std::ref(fill));
    // A sink that ran out of room mid-scan leaves a partial table, so it is dropped before the
    // exception leaves.
    if (fill.OutOfMemory) {
        table.Release();
        throw std::bad_alloc();
    }
    if (read.Lines < 1) {
        table.Release();
        // A read failure reports kCannotOpen; a readable file without lines reports 0.
        ws.HistCount = read.Failed ? kCannotOpen : 0;
        prompter.ShowError(NoLinesText(path));
        return;
    }
    table.Shrink(static_cast<size_t>(fill.Stored));
    ws.HistCount = static_cast<int>(fill.Stored);
    ws.TimesRising = fill.Rising;
    HistLoadMark& mark = table.Mark;
    mark.File = path;
    mark.Size = ok ? size : -1;  // without a tail hash the next load reads it all
    mark.ReadEnd = read.ReadEnd;
    mark.TailHash = tail;
    mark.View = ViewKey(ws);
    mark.Fmt = ws.FmtSettings;
    mark.Lines = read.Lines;
    mark.BadDateLines = read.BadDates;
    mark.FirstBadDate = read.FirstBadDate;
    mark.Count = ws.HistCount;
}

}  // namespace

HistReadResult ReadHistFile(const Workspace& ws, const std::string& path, int pass,
                            THistEntry* table, size_t room) {
    HistReadResult result;
    const std::int64_t size = HistFileSize(path);
    if (size < 0) {
        result.Count = kCannotOpen;
        return result;
    }
    size_t stored = 0;
    TDateTime last = 0;
    HistSink sink;
    if (pass == 1)
        sink = [&](const THistEntry* entries, size_t n, bool rising) {
            // Entries beyond `room` are dropped, while the scan still counts lines. For example,
            // with room 100, stored 98 and a chunk of 5, only 2 are copied and later chunks copy
            // none.
            n = std::min(n, room - stored);
            if (n == 0) return;
            // The per-chunk `rising` flag says nothing about chunk boundaries, so a chunk's first
            // time is checked against the last stored one.
            if (stored > 0 && entries[0].Time < last) result.TimesRising = false;
            result.TimesRising = result.TimesRising && rising;
            std::memcpy(table + stored, entries, n * sizeof(THistEntry));
            stored += n;
            last = entries[n - 1].Time;
        };
    const HistScanTotals read = ScanHistLines(ws, path, 0, size, sink);
    if (read.Failed) {
        result.Count = kCannotOpen;
        return result;
    }
    result.Count = pass == 1 ? static_cast<long long>(stored) : read.Lines;
    result.BadDateLines = read.BadDates;
    result.FirstBadDate = read.FirstBadDate;
    return result;
}

double ReadFloat(std::string_view text, const FormatSettings& fs) {
    double v;
    char sep = fs.DecimalSeparator;
    // With "," as separator, "." is passed as the alternative; otherwise 0 is passed.
    return TryStrToFloat(text, sep, sep == ',' ? '.' : 0, v) ? v : 0.0;
}

int LoadHistory(Workspace& ws, Prompter& prompter) {
    // AppendHistory returns false when it did not load the appended lines; then the whole file is
    // read.
    if (!history::AppendHistory(ws)) FullLoad(ws, prompter);
    if (ws.Table.Exists()) ReportBadDates(ws.Table.Mark, prompter);
    return ws.HistCount;
}

}  // namespace chartlog
