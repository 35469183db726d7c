/*
 * Decides what became of the loaded history file from its identity, its length and a hash of the
 * loaded tail, and checks whether a file yet holds a whole line. ClassifyHistChange settles what
 * identity and length can settle by themselves, and only then calls the costly byte check it is
 * given. LoadedBytesUnchanged can serve as that check: it rehashes the block the load mark
 * recorded and compares the result with the mark's hash.
 */
#include "model/history/HistChange.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "model/history/AppendReload.h"
#include "platform/Files.h"

namespace chartlog::history {

HistChange ClassifyHistChange(const FileStamp& loaded, std::int64_t loadedSize,
                              const FileStamp& now, const std::function<bool()>& loadedBytesSame) {
    if (!now.Exists()) return HistChange::Missing;
    if (!loaded.Exists() || !now.SameFile(loaded)) return HistChange::Replaced;
    if (now.Size < loadedSize) return HistChange::Shortened;
    // A longer file is Grown only if its old bytes are still there; if they differ, it was
    // rewritten and became longer.
    if (now.Size > loadedSize) return loadedBytesSame() ? HistChange::Grown : HistChange::Replaced;
    // As long as loaded: unchanged unless written since with other bytes.
    if (now.WrittenNs == loaded.WrittenNs) return HistChange::Unchanged;
    return loadedBytesSame() ? HistChange::Unchanged : HistChange::Replaced;
}

bool LoadedBytesUnchanged(const Workspace& ws) {
    const HistLoadMark& mark = ws.Table.Mark;
    // A negative mark size means there is no load to compare against, so the loaded bytes count as
    // changed.
    if (mark.Size < 0) return false;
    bool ok = false;
    const std::uint64_t hash = TailHash(ws.HistFile, mark.Size, ok);
    return ok && hash == mark.TailHash;
}

bool HasCompleteLine(const std::string& path, std::int64_t probe) {
    std::ifstream in(ToFsPath(path), std::ios::binary);
    if (!in) return false;
    // The buffer holds at least one byte, so a probe of zero or less still reads the first byte.
    std::vector<char> buf(static_cast<size_t>(std::max<std::int64_t>(probe, 1)));
    in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
    const auto got = static_cast<size_t>(in.gcount());
    return std::find(buf.begin(), buf.begin() + static_cast<std::ptrdiff_t>(got), '\n') !=
           buf.begin() + static_cast<std::ptrdiff_t>(got);
}

}  // namespace chartlog::history
