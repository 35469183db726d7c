// The view objects' names as the line scanner looks them up: case-
// insensitive (Windows-1252), built once per load.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "model/Workspace.h"
#include "model/history/Words.h"

namespace chartlog::history {

// Case-insensitive lookup of view object names: an open-addressing table
// of the upper-cased names, keyed on a name's length and its first and
// last eight bytes with the letter case blurred, which tells the names of
// an installation apart without touching every byte. Yields the first
// position of a name in the view list.
class NameIndex {
    struct Named {
        int Idx = -1;
        std::string Upper;
    };

public:
    explicit NameIndex(const Workspace& ws);

    // The lookup: plain pointers into the index, copied into the parse
    // loop, where they stay in registers.
    class Finder {
    public:
        int Find(const char* p, size_t n) const {
            const std::uint64_t bit = Sieve(p, n);
            if (((sieve_[bit / 64] >> (bit % 64)) & 1) == 0) return -1;
            const std::uint64_t key = Key(p, n);
            for (size_t s = key & mask_;; s = (s + 1) & mask_) {
                const std::uint64_t k = keys_[s];
                if (k == key) {
                    const Named& named = named_[s];
                    if (named.Upper.size() == n && SameUpper(p, named.Upper.data(), n))
                        return named.Idx;
                } else if (k == 0) {
                    return -1;
                }
            }
        }

    private:
        friend class NameIndex;
        Finder(const std::uint64_t* sieve, const std::uint64_t* keys, const Named* named,
               size_t mask, const unsigned char* upper)
            : sieve_(sieve), keys_(keys), named_(named), mask_(mask), upper_(upper) {}

        // Eight bytes folded to upper case: arithmetic on plain ASCII, the
        // Windows-1252 table otherwise.
        std::uint64_t Fold(std::uint64_t v) const {
            constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
            if ((v & kHigh) == 0) {
                const std::uint64_t fromA = v + (0x80 - 'a') * kOnes;
                const std::uint64_t pastZ = v + (0x80 - 'z' - 1) * kOnes;
                return v ^ (((fromA ^ pastZ) & kHigh) >> 2);
            }
            unsigned char b[8];
            std::memcpy(b, &v, 8);
            for (unsigned char& c : b) c = upper_[c];
            std::memcpy(&v, b, 8);
            return v;
        }

        // p (any case) equals the upper-case u.
        bool SameUpper(const char* p, const char* u, size_t n) const {
            size_t i = 0;
            for (; i + 8 <= n; i += 8)
                if (Fold(Load8(p + i)) != Load8(u + i)) return false;
            return i == n || Fold(LoadUpTo8(p + i, n - i)) == LoadUpTo8(u + i, n - i);
        }

        const std::uint64_t* sieve_;
        const std::uint64_t* keys_;  // 0 where empty
        const Named* named_;
        size_t mask_;
        const unsigned char* upper_;
    };

    Finder Lookup() const { return {sieve_, keys_.data(), named_.data(), mask_, upper_}; }

private:
    static constexpr size_t kSparseSlots = 4096;
    static constexpr int kSieveShift = 12;  // 4,096 bits

    // Eight bytes with the letter case blurred, cheaper than folding: bit
    // 0x20 set in every byte, and 0x70 in bytes from 0x80 on, so that
    // both letters of every Windows-1252 case pair (a/A, ä/Ä, š/Š, ÿ/Ÿ)
    // give the same byte. Other bytes may meet too; Find compares the
    // folded names all the same.
    static std::uint64_t Blur(std::uint64_t v) {
        constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
        return v | (0x20 * kOnes) | (((v & kHigh) >> 7) * 0x50);
    }

    // One of the sieve's bits for a name, from its length and its last eight
    // bytes (names of an installation mostly begin alike): most names
    // outside the view find their bit clear and need no key.
    static std::uint64_t Sieve(const char* p, size_t n) {
        const std::uint64_t last = Blur(n >= 8 ? Load8(p + n - 8) : LoadUpTo8(p, n));
        return ((last + n) * 0x9E3779B97F4A7C15ull) >> (64 - kSieveShift);
    }

    static std::uint64_t Key(const char* p, size_t n) {
        const std::uint64_t first = Blur(n >= 8 ? Load8(p) : LoadUpTo8(p, n));
        const std::uint64_t last = n > 8 ? Blur(Load8(p + n - 8)) : 0;
        std::uint64_t h = (first ^ (last * 0x9E3779B97F4A7C15ull)) + n;
        h *= 0xFF51AFD7ED558CCDull;
        return (h ^ (h >> 32)) | 1;  // never 0, the empty slot
    }

    const unsigned char* upper_;
    std::uint64_t sieve_[(1 << kSieveShift) / 64] = {};
    std::vector<std::uint64_t> keys_;
    std::vector<Named> named_;
    size_t mask_ = 0;
};

}  // namespace chartlog::history
