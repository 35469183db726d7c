// The line scanner's two builds: the 64-byte scan for line feeds and
// semicolons, the parse of a chunk's lines into entries, the choice of
// build.
#include "model/history/LineScanner.h"

#include <atomic>
#include <bit>
#include <cstring>
#include <string_view>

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
namespace history {

namespace {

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

}  // namespace

template <class Scan>
inline void LineParser::ParseChunk(const char* buf, size_t len, bool countOnly, ChunkResult& r) {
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

template <class Scan>
inline void LineParser::Parse(const NameIndex::Finder& names, const char* p, const char* e,
                              bool marked, std::uint64_t semis, ChunkResult& r) {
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
                const char* f =
                    q < e
                        ? static_cast<const char*>(std::memchr(q, ';', static_cast<size_t>(e - q)))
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
        if (sep[2] < e) f4 = std::string_view(sep[2] + 1, static_cast<size_t>(sep[3] - sep[2] - 1));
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

namespace {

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

std::atomic<ScanLevel> chosenLevel{ScanLevel::Best};

}  // namespace

ParseChunkFn ChooseParse() {
#ifdef CHARTLOG_AVX2_DISPATCH
    if (chosenLevel == ScanLevel::Best && __builtin_cpu_supports("avx2") &&
        __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2"))
        return ParseChunkAvx2;
#endif
    return ParseChunkBaseline;
}

}  // namespace history

void SetScanLevel(ScanLevel level) {
    history::chosenLevel = level;
}

}  // namespace chartlog
