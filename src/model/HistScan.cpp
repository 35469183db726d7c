#include "model/HistScan.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "model/HistTime.h"
#include "platform/Ansi.h"
#include "platform/Convert.h"
#include "platform/Files.h"

#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
#include <emmintrin.h>
#define CHARTLOG_SSE2 1
#endif
// GCC and Clang on x86-64 also build a parse for AVX2 and BMI2, chosen
// when the processor has them.
#if defined(__GNUC__) && defined(__x86_64__) && !defined(CHARTLOG_NO_AVX2_PARSE)
#include <immintrin.h>
#define CHARTLOG_AVX2_DISPATCH 1
#define CHARTLOG_AVX2_TARGET __attribute__((target("avx2,bmi,bmi2")))
#endif

namespace chartlog {

namespace {

// Chunks of about 1 MiB: the two workers' buffers stay in the caches while
// a chunk is copied in and parsed.
constexpr std::int64_t kChunkBytes = 1 << 20;
// Zero bytes after each chunk's text, so a line's bytes can be compared 64
// at a time without running past the buffer.
constexpr size_t kPad = 64;
constexpr size_t kProbe = 4096;
constexpr size_t kAhead = 8;

struct Chunk {
    std::int64_t Begin = 0, End = 0;
};

// Splits [begin, end) at line starts, about kChunkBytes apiece. False when
// the file cannot be read.
bool SplitIntoChunks(std::ifstream& in, std::int64_t begin, std::int64_t end,
                     std::vector<Chunk>& chunks) {
    std::vector<std::int64_t> starts{begin};
    char probe[kProbe];
    std::int64_t pos = begin;
    while (end - pos > kChunkBytes) {
        pos += kChunkBytes;
        bool found = false;
        while (!found && pos < end) {
            in.clear();
            in.seekg(pos);
            in.read(probe, static_cast<std::streamsize>(std::min<std::int64_t>(kProbe, end - pos)));
            const std::streamsize got = in.gcount();
            if (got <= 0) return false;
            const char* lf =
                static_cast<const char*>(std::memchr(probe, '\n', static_cast<size_t>(got)));
            pos += lf ? (lf - probe) + 1 : got;
            found = lf != nullptr;
        }
        if (pos >= end) break;
        starts.push_back(pos);
    }
    chunks.clear();
    for (size_t i = 0; i < starts.size(); ++i)
        chunks.push_back({starts[i], i + 1 < starts.size() ? starts[i + 1] : end});
    return true;
}

std::uint64_t Load8(const char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

// Up to 8 bytes, zero-filled above n.
std::uint64_t LoadUpTo8(const char* p, size_t n) {
    std::uint64_t v = 0;
    std::memcpy(&v, p, n);
    return v;
}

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
    explicit NameIndex(const Workspace& ws) : upper_(AnsiUpperTable()) {
        // Sparse, so that a name outside the view nearly always meets an
        // empty slot at once; the keys alone stay within the first-level
        // cache.
        const auto names = static_cast<size_t>(ws.HistObjs.Count());
        size_t slots = 64;
        while (slots < 16 * names && slots < kSparseSlots) slots *= 2;
        while (slots < 2 * names) slots *= 2;
        keys_.assign(slots, 0);
        named_.resize(slots);
        mask_ = slots - 1;
        for (int i = 0; i < ws.HistObjs.Count(); ++i) {
            std::string up = AnsiUpperCase(ws.HistObjs[i].Name);
            const std::uint64_t key = Key(up.data(), up.size());
            size_t s = key & mask_;
            bool known = false;
            for (; keys_[s] != 0; s = (s + 1) & mask_)
                known = known || (keys_[s] == key && named_[s].Upper == up);
            if (known) continue;
            const std::uint64_t bit = Sieve(up.data(), up.size());
            sieve_[bit / 64] |= std::uint64_t{1} << (bit % 64);
            keys_[s] = key;
            named_[s] = {i, std::move(up)};
        }
    }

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

// Parses field 1, remembering the last date text: consecutive lines nearly
// always share it.
class TimeParser {
public:
    explicit TimeParser(const FormatSettings& fs) : fs_(fs) {
        const char sep = fs.TimeSeparator;
        const char low[8] = {'0', '0', sep, '0', '0', sep, '0', '0'};
        const char high[8] = {'2', '9', sep, '5', '9', sep, '5', '9'};
        timeLow_ = Load8(low);
        timeHigh_ = Load8(high);
    }

    // The common line: the remembered date, a blank, hh:nn:ss and nothing
    // else. True where Parse would give Value(p).
    bool Quick(const char* p, size_t n) const {
        const size_t d = lastDateLen_;
        if (n != d + 9 || !SameDate(p) || p[d] != ' ') return false;
        // hh:nn:ss as one word: every byte between its least and greatest
        // ("00:00:00" and "29:59:59", the separators exact), then the hours
        // past 23.
        const char* t = TimeOf(p);
        const std::uint64_t v = Load8(t);
        constexpr std::uint64_t kHigh = 0x8080808080808080ull;
        if ((v & kHigh) != 0 ||
            (((v | kHigh) - timeLow_) & ((timeHigh_ | kHigh) - v) & kHigh) != kHigh)
            return false;
        return HoursOk(t);
    }

    // The time of a field that passed Quick.
    TDateTime Value(const char* p) const {
        const char* t = TimeOf(p);
        const int h = (t[0] - '0') * 10 + (t[1] - '0');
        const int m = (t[3] - '0') * 10 + (t[4] - '0');
        const int s = (t[6] - '0') * 10 + (t[7] - '0');
        // EncodeTime's sum, written out so that it is inlined.
        const TDateTime tod = (h * 3600000.0 + m * 60000.0 + s * 1000.0) / 86400000.0;
        return lastDateValue_ >= 0 ? lastDateValue_ + tod : lastDateValue_ - tod;
    }

    // Quick's test as byte ranges, for checking a line's first 32 bytes at
    // once: a field passes where n == QuickLength(), every byte i lies
    // within Low()[i] and High()[i], and HoursOk(TimeOf(p)). No n is the
    // QuickLength() while no date is remembered or the field would be
    // longer than 32 bytes.
    size_t QuickLength() const { return quickLength_; }
    const unsigned char* Low() const { return low_; }
    const unsigned char* High() const { return high_; }
    bool HoursOk(const char* t) const { return !(t[0] == '2' && t[1] > '3'); }
    const char* TimeOf(const char* p) const { return p + lastDateLen_ + 1; }

    bool Parse(std::string_view field, TDateTime& out) {
        char buf[64];
        if (field.find('/') != std::string_view::npos) {
            // "/" may join date and time: it counts as a blank.
            if (field.size() > sizeof buf) return TryStrToDateTime(Slashless(field), fs_, out);
            std::memcpy(buf, field.data(), field.size());
            BlankDateTimeJoins(buf, field.size(), fs_);
            field = std::string_view(buf, field.size());
        }
        const size_t blank = field.find(' ');
        if (field.empty() || blank == std::string_view::npos || blank == 0 ||
            blank > sizeof lastDate_)
            return TryStrToDateTime(field, fs_, out);
        const std::string_view date = field.substr(0, blank);
        if (date.size() != lastDateLen_ || std::memcmp(date.data(), lastDate_, date.size()) != 0) {
            TDateTime d;
            if (!TryStrToDate(date, fs_, d)) return TryStrToDateTime(field, fs_, out);
            Remember(date, d);
        }
        if (Quick(field.data(), field.size())) {
            out = Value(field.data());
            return true;
        }
        return TryStrToDateTime(field, fs_, out);
    }

private:
    void Remember(std::string_view date, TDateTime value) {
        std::memcpy(lastDate_, date.data(), date.size());
        lastDateLen_ = date.size();
        lastDateValue_ = value;
        const size_t d = date.size();
        quickLength_ = d + 9 <= sizeof low_ ? d + 9 : kNoQuick;
        if (quickLength_ == kNoQuick) return;
        std::memset(low_, 0, sizeof low_);
        std::memset(high_, 0xFF, sizeof high_);
        std::memcpy(low_, date.data(), d);
        std::memcpy(high_, date.data(), d);
        low_[d] = high_[d] = ' ';
        std::memcpy(low_ + d + 1, &timeLow_, 8);
        std::memcpy(high_ + d + 1, &timeHigh_, 8);
    }

    // p begins with the remembered date text (of 8 to 16 bytes, as dates
    // are, two overlapping words; otherwise byte by byte).
    bool SameDate(const char* p) const {
        const size_t d = lastDateLen_;
        if (d >= 8 && d <= 16)
            return Load8(p) == Load8(lastDate_) && Load8(p + d - 8) == Load8(lastDate_ + d - 8);
        return d > 0 && std::memcmp(p, lastDate_, d) == 0;
    }

    std::string Slashless(std::string_view field) const {
        std::string s(field);
        BlankDateTimeJoins(s.data(), s.size(), fs_);
        return s;
    }

    const FormatSettings& fs_;
    char lastDate_[24];
    size_t lastDateLen_ = 0;
    TDateTime lastDateValue_ = 0;
    std::uint64_t timeLow_ = 0, timeHigh_ = 0;  // hh:nn:ss at its least and greatest
    static constexpr size_t kNoQuick = SIZE_MAX;
    size_t quickLength_ = kNoQuick;
    unsigned char low_[32] = {};
    unsigned char high_[32] = {};
};

// Bits of the line feeds and of the semicolons among the 64 bytes at p.
struct Marks {
    std::uint64_t Lf = 0, Semi = 0;
};

// The baseline: four 16-byte compares (SSE2 on x86-64, else byte by byte).
struct BaselineScan {
    static Marks Scan64(const char* p) {
        Marks m;
#ifdef CHARTLOG_SSE2
        const __m128i lf = _mm_set1_epi8('\n'), semi = _mm_set1_epi8(';');
        for (int k = 0; k < 4; ++k) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
            m.Lf |= static_cast<std::uint64_t>(
                        static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf))))
                    << (16 * k);
            m.Semi |= static_cast<std::uint64_t>(
                          static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, semi))))
                      << (16 * k);
        }
#else
        for (int i = 0; i < 64; ++i) {
            m.Lf |= static_cast<std::uint64_t>(p[i] == '\n') << i;
            m.Semi |= static_cast<std::uint64_t>(p[i] == ';') << i;
        }
#endif
        return m;
    }

    static bool Quick(const TimeParser& times, const char* p, size_t n) {
        return times.Quick(p, n);
    }
};

#ifdef CHARTLOG_AVX2_DISPATCH
// Two 32-byte compares, for processors with AVX2; the parse that uses it
// is compiled for AVX2 and BMI2 as a whole (ParseChunkAvx2).
struct Avx2Scan {
    CHARTLOG_AVX2_TARGET static Marks Scan64(const char* p) {
        const __m256i lo = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const __m256i hi = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
        return {Bits(lo, hi, '\n'), Bits(lo, hi, ';')};
    }

    // TimeParser::Quick, its byte ranges checked in one go.
    CHARTLOG_AVX2_TARGET static bool Quick(const TimeParser& times, const char* p, size_t n) {
        if (n != times.QuickLength()) return false;
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(times.Low()));
        const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(times.High()));
        const __m256i in = _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_max_epu8(v, low), v),
                                            _mm256_cmpeq_epi8(_mm256_min_epu8(v, high), v));
        return _mm256_movemask_epi8(in) == -1 && times.HoursOk(times.TimeOf(p));
    }

    // The bytes equal to c among the 64 of lo and hi.
    CHARTLOG_AVX2_TARGET static std::uint64_t Bits(__m256i lo, __m256i hi, char c) {
        const __m256i v = _mm256_set1_epi8(c);
        const auto l = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(lo, v)));
        const auto h = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(hi, v)));
        return l | static_cast<std::uint64_t>(h) << 32;
    }
};
#endif

struct ChunkResult {
    long long Lines = 0;
    long long BadDates = 0;
    std::string FirstBadDate;
    size_t Consumed = 0;  // bytes up to just after the last line feed
    bool Rising = true;
    bool Ready = false;  // parsed, not yet handed over
    std::vector<THistEntry> Entries;
};

class LineParser {
public:
    LineParser(const Workspace& ws, const NameIndex& names)
        : names_(names), times_(ws.FmtSettings), sep_(ws.FmtSettings.DecimalSeparator) {}

    // The lines of buf[0, len); buf has kPad readable bytes after len.
    template <class Scan>
    void ParseChunk(const char* buf, size_t len, bool countOnly, ChunkResult& r) {
        // The loop's constants and counter in locals, not behind pointers
        // that every store might change.
        const NameIndex::Finder names = names_.Lookup();
        long long lines = 0;
        const char* p = buf;
        const char* const end = buf + len;
        while (p < end) {
            const Marks m = Scan::Scan64(p);
            const char* lf;
            std::uint64_t semis = 0;
            bool marked = m.Lf != 0;
            if (marked) {
                const int at = std::countr_zero(m.Lf);
                lf = p + at;
                semis = m.Semi & ((std::uint64_t{1} << at) - 1);
            } else {
                lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
                if (!lf) break;
            }
            if (lf >= end) break;
            const char* e = lf > p && lf[-1] == '\r' ? lf - 1 : lf;
            const char* line = p;
            p = lf + 1;
            if (e == line) continue;
            ++lines;
            if (!countOnly) Parse<Scan>(names, line, e, marked, semis, r);
        }
        r.Lines = lines;
        r.Consumed = static_cast<size_t>(p - buf);
    }

private:
    // The line [p, e); with `marked`, `semis` holds its semicolons.
    template <class Scan>
    void Parse(const NameIndex::Finder& names, const char* p, const char* e, bool marked,
               std::uint64_t semis, ChunkResult& r) {
        // The separators after fields 1 and 2 now; after 3 and 4 only for
        // lines of view objects.
        const char* sep[4];
        const char* q = p;  // where the search for the next one goes on
        auto find = [&](int from, int to) {
            for (int k = from; k < to; ++k) {
                if (marked) {
                    sep[k] = semis ? p + std::countr_zero(semis) : e;
                    semis &= semis - 1;
                } else {
                    const char* f = q < e ? static_cast<const char*>(
                                                std::memchr(q, ';', static_cast<size_t>(e - q)))
                                          : nullptr;
                    sep[k] = f ? f : e;
                    q = f ? f + 1 : e;
                }
            }
        };
        find(0, 2);
        // The name first: most lines belong to objects outside the view,
        // and of those only the date needs checking. A line without a
        // field 2 is in no view.
        const int idx =
            sep[0] < e ? names.Find(sep[0] + 1, static_cast<size_t>(sep[1] - sep[0] - 1)) : -1;
        const size_t n1 = static_cast<size_t>(sep[0] - p);
        TDateTime t = 0;
        if (Scan::Quick(times_, p, n1)) {
            if (idx >= 0) t = times_.Value(p);
        } else if (!times_.Parse(std::string_view(p, n1), t)) {
            if (r.BadDates++ == 0) r.FirstBadDate.assign(p, n1);
            return;
        }
        if (idx < 0 || t == 0) return;
        find(2, 4);
        std::string_view f3, f4;
        if (sep[1] < e) {
            f3 = std::string_view(sep[1] + 1, static_cast<size_t>(sep[2] - sep[1] - 1));
            if (sep[2] < e)
                f4 = std::string_view(sep[2] + 1, static_cast<size_t>(sep[3] - sep[2] - 1));
        }
        double value = 0.0;
        if (!f4.empty() && f4[0] == '(') {
            int v;
            const std::string_view inner =
                f4.size() >= 2 ? f4.substr(1, f4.size() - 2) : std::string_view();
            value = TryStrToInt(inner, v) ? v : 0.0;
        } else if (!TryStrToFloat(f3, sep_, sep_ == ',' ? '.' : 0, value)) {
            value = 0.0;
        }
        if (!r.Entries.empty() && t < r.Entries.back().Time) r.Rising = false;
        r.Entries.push_back({t, idx, value});
    }

    const NameIndex& names_;
    TimeParser times_;
    char sep_;
};

void ParseChunkBaseline(LineParser& parser, const char* buf, size_t len, bool countOnly,
                        ChunkResult& r) {
    parser.ParseChunk<BaselineScan>(buf, len, countOnly, r);
}

#ifdef CHARTLOG_AVX2_DISPATCH
// The same parse with everything it calls in this file inlined, so that
// all of it is compiled for AVX2 and BMI2.
CHARTLOG_AVX2_TARGET __attribute__((flatten)) void ParseChunkAvx2(LineParser& parser,
                                                                  const char* buf, size_t len,
                                                                  bool countOnly, ChunkResult& r) {
    parser.ParseChunk<Avx2Scan>(buf, len, countOnly, r);
}
#endif

using ParseChunkFn = void (*)(LineParser&, const char*, size_t, bool, ChunkResult&);

std::atomic<ScanLevel> chosenLevel{ScanLevel::Best};

ParseChunkFn ChooseParse() {
#ifdef CHARTLOG_AVX2_DISPATCH
    if (chosenLevel == ScanLevel::Best && __builtin_cpu_supports("avx2") &&
        __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2"))
        return ParseChunkAvx2;
#endif
    return ParseChunkBaseline;
}

}  // namespace

void SetScanLevel(ScanLevel level) {
    chosenLevel = level;
}

std::int64_t HistFileSize(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path p = ToFsPath(path);
    if (path.empty() || std::filesystem::is_directory(p, ec)) return -1;
    std::ifstream probe(p, std::ios::binary);
    const auto size = std::filesystem::file_size(p, ec);
    return !probe || ec ? -1 : static_cast<std::int64_t>(size);
}

bool HashFileRange(const std::string& path, std::int64_t from, std::int64_t to,
                   std::uint64_t& hash) {
    std::ifstream in(ToFsPath(path), std::ios::binary);
    if (!in || from > to) return false;
    std::vector<char> buf(static_cast<size_t>(to - from));
    in.seekg(from);
    in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
    if (in.gcount() != static_cast<std::streamsize>(buf.size())) return false;
    hash = 14695981039346656037ull;  // FNV-1a
    for (char c : buf) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return true;
}

std::int64_t BomLength(std::istream& in) {
    char head[3] = {};
    in.read(head, sizeof head);
    const bool bom = in.gcount() == sizeof head && std::string_view(head, sizeof head) == kUtf8Bom;
    in.clear();
    in.seekg(0);
    return bom ? static_cast<std::int64_t>(kUtf8Bom.size()) : 0;
}

HistScanTotals ScanHistLines(const Workspace& ws, const std::string& path, std::int64_t begin,
                             std::int64_t end, const HistSink& sink) {
    HistScanTotals totals;
    totals.ReadEnd = begin;
    std::vector<Chunk> chunks;
    {
        std::ifstream probe(ToFsPath(path), std::ios::binary);
        if (probe && begin == 0 && end >= static_cast<std::int64_t>(kUtf8Bom.size())) {
            begin = BomLength(probe);
            totals.ReadEnd = begin;
        }
        if (!probe || (end > begin && !SplitIntoChunks(probe, begin, end, chunks))) {
            totals.Failed = true;
            return totals;
        }
    }
    if (chunks.empty()) return totals;

    const NameIndex names(ws);
    const ParseChunkFn parseChunk = ChooseParse();
    const bool countOnly = !sink;
    // A worker may parse up to kAhead chunks past the last one handed over,
    // so that one held up (by the system's scheduler, say) does not stop
    // the other; each chunk in flight has its slot.
    std::vector<ChunkResult> slots(std::min(kAhead, chunks.size()));
    std::mutex mutex;
    std::condition_variable turn;
    size_t next = 0;       // the next chunk to parse
    size_t committed = 0;  // chunks handed over so far

    // Hands over, in file order, every chunk that is ready. Under the lock.
    auto handOver = [&] {
        for (; committed < chunks.size() && slots[committed % slots.size()].Ready; ++committed) {
            ChunkResult& r = slots[committed % slots.size()];
            totals.Lines += r.Lines;
            if (r.BadDates > 0 && totals.BadDates == 0) totals.FirstBadDate = r.FirstBadDate;
            totals.BadDates += r.BadDates;
            if (r.Consumed > 0)
                totals.ReadEnd = chunks[committed].Begin + static_cast<std::int64_t>(r.Consumed);
            if (!countOnly && !r.Entries.empty())
                sink(r.Entries.data(), r.Entries.size(), r.Rising);
            r.Ready = false;
        }
    };

    auto worker = [&] {
        std::ifstream in(ToFsPath(path), std::ios::binary);
        std::vector<char> buf;
        LineParser parser(ws, names);
        for (;;) {
            size_t c;
            {
                std::unique_lock lock(mutex);
                turn.wait(lock,
                          [&] { return next >= chunks.size() || next < committed + slots.size(); });
                if (next >= chunks.size()) return;
                c = next++;
            }
            // The slot's previous chunk was handed over, or c would be
            // too far ahead: it is this worker's until marked ready.
            ChunkResult& r = slots[c % slots.size()];
            const Chunk& ch = chunks[c];
            const size_t want = static_cast<size_t>(ch.End - ch.Begin);
            if (buf.size() < want + kPad) buf.resize(want + kPad);
            in.clear();
            in.seekg(ch.Begin);
            in.read(buf.data(), static_cast<std::streamsize>(want));
            const size_t got = static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0));
            std::memset(buf.data() + got, 0, kPad);
            r.Lines = r.BadDates = 0;
            r.FirstBadDate.clear();
            r.Rising = true;
            r.Entries.clear();
            if (!countOnly && r.Entries.capacity() == 0) r.Entries.reserve(want / 32);
            parseChunk(parser, buf.data(), got, countOnly, r);

            std::lock_guard lock(mutex);
            r.Ready = true;
            handOver();
            turn.notify_all();
        }
    };

    const int workers = static_cast<int>(std::min<size_t>(
        chunks.size(), std::max(1u, std::min(2u, std::thread::hardware_concurrency()))));
    std::vector<std::thread> threads;
    for (int i = 1; i < workers; ++i) threads.emplace_back(worker);
    worker();
    for (auto& t : threads) t.join();
    return totals;
}

}  // namespace chartlog
