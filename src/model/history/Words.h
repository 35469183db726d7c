// Unaligned loads of up to eight bytes as one word, for the comparisons of
// the line scanner that look at eight bytes at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace chartlog::history {

inline std::uint64_t Load8(const char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

// Up to 8 bytes, zero-filled above n.
inline std::uint64_t LoadUpTo8(const char* p, size_t n) {
    std::uint64_t v = 0;
    std::memcpy(&v, p, n);
    return v;
}

}  // namespace chartlog::history
