// Facts about a history file's bytes that the load goes by: its length, a
// hash of a byte range (which tells a file that only grew from one that was
// replaced), and the byte-order mark some editors write at its start.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>

namespace chartlog {

// The UTF-8 byte-order mark some editors write at the start of a text file:
// it belongs to no line.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
// 3 when the stream begins with it, else 0; the stream is left at its start.
std::int64_t BomLength(std::istream& in);

// The length of the file at `path`, or -1 when it cannot be opened for reading.
std::int64_t HistFileSize(const std::string& path);

// A hash of the bytes [from, to) of `path`; false when they cannot be read.
bool HashFileRange(const std::string& path, std::int64_t from, std::int64_t to,
                   std::uint64_t& hash);

}  // namespace chartlog
