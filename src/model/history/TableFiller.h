// The history table filled chunk by chunk as the scan hands the entries
// over, by the whole load and by the appending reload alike.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "model/Workspace.h"

namespace chartlog::history {

// The most entries a table holds.
inline constexpr long long kMaxEntries = 0x7FFFFFF0;
// Memory is committed at least this many entries at a time.
inline constexpr size_t kCommitStep = 1 << 16;

// A stored entry needs a line of at least one byte and its line feed, so a
// range of `bytes` never yields more entries than this.
inline size_t EntryBound(std::int64_t bytes) {
    return static_cast<size_t>(std::min<std::int64_t>(bytes / 2 + 2, kMaxEntries + 2));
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

}  // namespace chartlog::history
