// The memory of the refresh, kept beside the PC history file so that every
// process that refreshes it (the window, a scheduled `chartlog --refresh`,
// the next start) knows how much of the central unit's history file the PC
// file holds already: a head merged while its delete on the central unit
// failed, or lines merged while the last one was still being written.
//
// The state is written before the PC file changes and names both outcomes:
// the PC file as it was with the head it held then ("before"), and the PC
// file as the take-over leaves it with the head it holds then ("after"). A
// process killed at any point finds the PC file in one of the two. An entry
// counts only while it matches both files: the PC file has exactly its
// length and last bytes, and the downloaded copy begins with exactly its
// head. Anything else (another PC file, a new central file) matches
// nothing, and nothing is skipped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace chartlog {

// The PC file as an entry knows it: its length (-1: no file) and the hash
// of its last kMarkTailBytes bytes (all of them when it is shorter).
struct PcMark {
    std::int64_t Bytes = -1;
    std::uint64_t TailHash = 0;
    bool operator==(const PcMark&) const = default;
};
inline constexpr std::int64_t kMarkTailBytes = 4096;

// The first `Bytes` bytes of the central file and their hash.
struct CentralHead {
    std::int64_t Bytes = 0;
    std::uint64_t Hash = 0;
    bool operator==(const CentralHead&) const = default;
};

struct MergeStateEntry {
    PcMark Pc;
    CentralHead Head;
    bool operator==(const MergeStateEntry&) const = default;
};

struct MergeState {
    MergeStateEntry Before;
    MergeStateEntry After;
    bool operator==(const MergeState&) const = default;
};

// "history.hst" -> "history.hst.state".
std::string MergeStatePath(std::string_view histFile);

// The mark of a file as it is now (Bytes -1 when it does not exist).
PcMark MarkOfFile(const std::string& path);
// The mark of a file whose length is `bytes` and whose last bytes are the
// end of `tail` (which holds at least the last kMarkTailBytes of it, or all).
PcMark MarkOfTail(std::int64_t bytes, std::string_view tail);
// The head of the first `bytes` bytes of `path`; false when it is shorter.
bool HeadOfFile(const std::string& path, std::int64_t bytes, CentralHead& head);

// Reads the state file; false (and `state` empty) when it is missing or
// not a state file.
bool ReadMergeState(const std::string& path, MergeState& state);
// Replaces the state file atomically.
bool WriteMergeState(const std::string& path, const MergeState& state);

// The head of `copy` the PC file holds by `state`, given the PC file's
// mark now: the entry "after" first, then "before"; a head of 0 bytes when
// neither matches both files.
CentralHead HeldHead(const MergeState& state, const PcMark& pcNow, const std::string& copy);

}  // namespace chartlog
