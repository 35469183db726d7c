// What became of the history file the table was loaded from: the decision
// the live follow of the file goes by, from the file's length, its
// identity and the hash of the bytes the table was read from.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "model/Workspace.h"
#include "platform/FileStamp.h"

namespace chartlog::history {

enum class HistChange {
    Unchanged,  // nothing to read
    Grown,      // the same file, longer, its loaded bytes as they were
    Replaced,   // another file by the name (renamed over, made anew, rewritten)
    Shortened,  // shorter than the table's load
    Missing,    // not there (or not readable) just now
};

// `loaded`: the file's stamp as the table was loaded from it (its size is
// not used: `loadedSize` is what the table holds); `now`: as it is.
// `loadedBytesSame` tells whether the loaded bytes are still there; it is
// asked only when the file is longer, or as long but written since.
HistChange ClassifyHistChange(const FileStamp& loaded, std::int64_t loadedSize,
                              const FileStamp& now, const std::function<bool()>& loadedBytesSame);

// Whether the end of what the table was loaded from (the bytes its load
// mark hashed) is still in ws.HistFile as it was.
bool LoadedBytesUnchanged(const Workspace& ws);

// Whether the file holds a complete line (a line feed) in its first
// `probe` bytes: a file made anew that holds none yet is waited for.
bool HasCompleteLine(const std::string& path, std::int64_t probe = 64 << 10);

}  // namespace chartlog::history
