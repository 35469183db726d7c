#include "model/HistoryReader.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <system_error>

#include "model/HistScan.h"
#include "platform/Ansi.h"
#include "platform/Convert.h"
#include "platform/Files.h"
#include "platform/Prompter.h"

namespace chartlog {

namespace {

// What the load says when it finds no line to read. A missing or empty file
// keeps the program's own text; a folder, or a file that may not be read,
// says so instead of calling it missing.
std::string NoLinesText(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path p = ToFsPath(path);
    if (!path.empty() && std::filesystem::is_directory(p, ec))
        return "Ordner statt Datei - " + path;
    if (FileExists(path) && !std::ifstream(p, std::ios::binary))
        return "Datei kann nicht gelesen werden - " + path;
    return "Datei nicht gefunden - " + path;
}

constexpr long long kMaxEntries = 0x7FFFFFF0;
// The block before the old end whose hash tells an appended file from a
// replaced one.
constexpr std::int64_t kTailBlock = 64 << 10;
// Room reserved beyond the file's own bound for what later reloads append.
constexpr std::int64_t kGrowthBytes = 64 << 20;
// Memory is committed at least this many entries at a time.
constexpr size_t kCommitStep = 1 << 16;

// A stored entry needs a line of at least one byte and its line feed, so a
// range of `bytes` never yields more entries than this.
size_t EntryBound(std::int64_t bytes) {
    return static_cast<size_t>(std::min<std::int64_t>(bytes / 2 + 2, kMaxEntries + 2));
}

std::vector<std::string> ViewKey(const Workspace& ws) {
    std::vector<std::string> key;
    key.reserve(static_cast<size_t>(ws.HistObjs.Count()));
    for (const auto& o : ws.HistObjs) key.push_back(AnsiUpperCase(o->Name));
    return key;
}

bool SameConventions(const FormatSettings& a, const FormatSettings& b) {
    return a.DecimalSeparator == b.DecimalSeparator && a.DateSeparator == b.DateSeparator &&
           a.TimeSeparator == b.TimeSeparator && a.Order == b.Order &&
           a.TimeAMString == b.TimeAMString && a.TimePMString == b.TimePMString;
}

std::uint64_t TailHash(const std::string& path, std::int64_t size, bool& ok) {
    std::uint64_t hash = 0;
    ok = HashFileRange(path, std::max<std::int64_t>(0, size - kTailBlock), size, hash);
    return hash;
}

// Appends each chunk's entries to the table, committing memory as it
// fills; notes whether the times still never fall.
struct TableFiller {
    HistTable& Table;
    long long Stored = 0;
    bool Rising = true;
    bool OutOfMemory = false;

    void operator()(const THistEntry* entries, size_t n, bool rising) {
        n = static_cast<size_t>(
            std::min<long long>(static_cast<long long>(n), kMaxEntries - Stored));
        if (n == 0 || OutOfMemory) return;
        const size_t need = static_cast<size_t>(Stored) + n;
        if (need > Table.Room() &&
            !Table.Grow(std::min(Table.Capacity(), std::max(need, Table.Room() + kCommitStep))) &&
            !Table.Grow(need)) {
            OutOfMemory = true;
            return;
        }
        if (Stored > 0 && entries[0].Time < Table[static_cast<size_t>(Stored) - 1].Time)
            Rising = false;
        Rising = Rising && rising;
        std::memcpy(Table.Data() + Stored, entries, n * sizeof(THistEntry));
        Stored += static_cast<long long>(n);
    }
};

void ReportBadDates(const HistLoadMark& mark, Prompter& prompter) {
    if (mark.BadDateLines == 0) return;
    prompter.ShowError("'" + MessageQuote(mark.FirstBadDate) +
                       "' ist keine gültige Datums- und Uhrzeitangabe (" +
                       std::to_string(mark.BadDateLines) +
                       (mark.BadDateLines == 1 ? " Zeile" : " Zeilen") + " übersprungen)");
}

// Reads only what was appended to the file since the last load, when the
// table holds exactly that load: same file, same view, same conventions,
// and the file still holds the bytes it had then. False when a whole load
// is needed.
bool AppendHistory(Workspace& ws) {
    HistTable& table = ws.Table;
    HistLoadMark& mark = table.Mark;
    if (ws.ReloadNeeded || !table.Exists() || mark.Lines < 1 || mark.File != ws.HistFile ||
        mark.Count != ws.HistCount || !SameConventions(mark.Fmt, ws.FmtSettings) ||
        mark.View != ViewKey(ws))
        return false;
    const std::int64_t size = HistFileSize(ws.HistFile);
    bool ok = false;
    if (size < mark.Size || TailHash(ws.HistFile, mark.Size, ok) != mark.TailHash || !ok)
        return false;
    if (static_cast<size_t>(ws.HistCount) + EntryBound(size - mark.ReadEnd) > table.Capacity())
        return false;
    const std::uint64_t tail = TailHash(ws.HistFile, size, ok);
    if (!ok) return false;

    TableFiller fill{table, ws.HistCount, ws.TimesRising};
    const HistScanTotals read = ScanHistLines(ws, ws.HistFile, mark.ReadEnd, size, std::ref(fill));
    if (read.Failed || fill.OutOfMemory) return false;
    table.Shrink(static_cast<size_t>(fill.Stored));
    ws.HistCount = static_cast<int>(fill.Stored);
    ws.TimesRising = fill.Rising;
    mark.Size = size;
    mark.ReadEnd = read.ReadEnd;
    mark.TailHash = tail;
    mark.Lines += read.Lines;
    if (mark.BadDateLines == 0) mark.FirstBadDate = read.FirstBadDate;
    mark.BadDateLines += read.BadDates;
    mark.Count = ws.HistCount;
    mark.Appended = true;
    return true;
}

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
    const std::uint64_t tail = TailHash(path, size, ok);
    // One reservation for the file and what later reloads append; where
    // address space is short, the exact count of lines instead.
    if (!table.Reserve(EntryBound(size + std::max(size, kGrowthBytes)))) {
        const HistScanTotals count = ScanHistLines(ws, path, 0, size, nullptr);
        if (count.Lines > 0 &&
            !table.Reserve(static_cast<size_t>(std::min(count.Lines, kMaxEntries)) + 2))
            throw std::bad_alloc();
    }
    TableFiller fill{table};
    const HistScanTotals read = ScanHistLines(ws, path, 0, size, std::ref(fill));
    if (fill.OutOfMemory) {
        table.Release();
        throw std::bad_alloc();
    }
    if (read.Lines < 1) {
        table.Release();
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
            n = std::min(n, room - stored);
            if (n == 0) return;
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
    return TryStrToFloat(text, sep, sep == ',' ? '.' : 0, v) ? v : 0.0;
}

int LoadHistory(Workspace& ws, Prompter& prompter) {
    if (!AppendHistory(ws)) FullLoad(ws, prompter);
    if (ws.Table.Exists()) ReportBadDates(ws.Table.Mark, prompter);
    return ws.HistCount;
}

}  // namespace chartlog
