// What tells one state of a file from another without reading it: its
// length, its identity on its volume (which a file renamed over it, or
// deleted and made anew, does not share) and the time of its last write.
#pragma once

#include <cstdint>
#include <string_view>

namespace chartlog {

struct FileStamp {
    std::int64_t Size = -1;      // -1: missing, a folder, or not readable
    std::uint64_t Volume = 0;    // the device or volume it lies on
    std::uint64_t Index = 0;     // its number there (inode, file index)
    std::int64_t WrittenNs = 0;  // last write, nanoseconds since some epoch
    bool Exists() const { return Size >= 0; }
    bool SameFile(const FileStamp& o) const { return Volume == o.Volume && Index == o.Index; }
    bool operator==(const FileStamp&) const = default;
};

FileStamp StampFile(std::string_view path);

}  // namespace chartlog
