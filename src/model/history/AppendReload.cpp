// The reload of only the appended lines, and the load mark it checks.
#include "model/history/AppendReload.h"

#include <algorithm>
#include <functional>

#include "model/history/HistFile.h"
#include "model/history/HistScan.h"
#include "model/history/TableFiller.h"
#include "platform/Ansi.h"

namespace chartlog::history {

namespace {

// The block before the old end whose hash tells an appended file from a
// replaced one.
constexpr std::int64_t kTailBlock = 64 << 10;

// A date or number read under other separators, another field order or other AM/PM strings would
// come out differently, so a change in any one of these makes the append refuse and a whole load
// follow.
bool SameConventions(const FormatSettings& a, const FormatSettings& b) {
    return a.DecimalSeparator == b.DecimalSeparator && a.DateSeparator == b.DateSeparator &&
           a.TimeSeparator == b.TimeSeparator && a.Order == b.Order &&
           a.TimeAMString == b.TimeAMString && a.TimePMString == b.TimePMString;
}

}  // namespace

std::vector<std::string> ViewKey(const Workspace& ws) {
    std::vector<std::string> key;
    key.reserve(static_cast<size_t>(ws.HistObjs.Count()));
    // Upper-casing makes the key ignore letter case. Comparing the vectors still notices any
    // added, removed or reordered object.
    for (const auto& o : ws.HistObjs) key.push_back(AnsiUpperCase(o->Name));
    return key;
}

std::uint64_t TailHash(const std::string& path, std::int64_t size, bool& ok) {
    std::uint64_t hash = 0;
    // For example, a size of 10,000 hashes [0, 10,000), and a size of 1,000,000 hashes [934,464,
    // 1,000,000).
    ok = HashFileRange(path, std::max<std::int64_t>(0, size - kTailBlock), size, hash);
    return hash;
}

bool AppendHistory(Workspace& ws) {
    HistTable& table = ws.Table;
    HistLoadMark& mark = table.Mark;
    if (ws.ReloadNeeded || !table.Exists() || mark.Lines < 1 || mark.File != ws.HistFile ||
        mark.Count != ws.HistCount || !SameConventions(mark.Fmt, ws.FmtSettings) ||
        mark.View != ViewKey(ws))
        return false;
    const std::int64_t size = HistFileSize(ws.HistFile);
    bool ok = false;
    // TailHash runs only when the file did not shrink; `ok` is tested after it, so an unreadable
    // block also forces the whole load.
    if (size < mark.Size || TailHash(ws.HistFile, mark.Size, ok) != mark.TailHash || !ok)
        return false;
    // Refuses before any row is written if the current rows plus the bound for the unread bytes
    // would not fit.
    if (static_cast<size_t>(ws.HistCount) + EntryBound(size - mark.ReadEnd) > table.Capacity())
        return false;
    // The new hash is taken at the same size the scan stops at, so the updated mark describes
    // exactly the bytes read.
    const std::uint64_t tail = TailHash(ws.HistFile, size, ok);
    if (!ok) return false;

    TableFiller fill{table, ws.HistCount, ws.TimesRising};
    // The scan starts at ReadEnd, not at the old size, so text after the old last line feed is
    // read again now that it may be complete.
    const HistScanTotals read = ScanHistLines(ws, ws.HistFile, mark.ReadEnd, size, std::ref(fill));
    if (read.Failed || fill.OutOfMemory) return false;
    table.Shrink(static_cast<size_t>(fill.Stored));
    ws.HistCount = static_cast<int>(fill.Stored);
    ws.TimesRising = fill.Rising;
    mark.Size = size;
    mark.ReadEnd = read.ReadEnd;
    mark.TailHash = tail;
    mark.Lines += read.Lines;
    // The first bad date is taken only while none is recorded, so it stays the earliest one in the
    // file.
    if (mark.BadDateLines == 0) mark.FirstBadDate = read.FirstBadDate;
    mark.BadDateLines += read.BadDates;
    mark.Count = ws.HistCount;
    mark.Appended = true;
    return true;
}

}  // namespace chartlog::history
