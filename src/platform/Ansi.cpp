/*
 * Converts between Windows-1252 bytes, UTF-8 and UTF-16 one code point at a time. The UTF-8 and
 * UTF-16 decoders produce a code point, ToUnicode and FromUnicode map it to or from a single
 * Windows-1252 byte, and AppendUtf8 or the surrogate arithmetic writes the other form. When a
 * character cannot be read or has no Windows-1252 byte, the Windows-1252 outputs get "?" and the
 * UTF-16 output gets U+FFFD. Case folding and ordering look up three 256-entry tables, which
 * Tables() builds on first use and which every later call then reads.
 */
#include "platform/Ansi.h"

#include <array>
#include <utility>

namespace chartlog {

namespace {

// Unicode code points of Windows-1252 0x80..0x9F (0 = unassigned, kept as
// the C1 control of the same number).
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// What stands for a character that cannot be read (U+FFFD).
constexpr char16_t kReplacement = 0xFFFD;

// Bytes below 0x80 and from 0xA0 up have the same value as their code point, so only the 32 bytes
// between them need the table.
char16_t ToUnicode(unsigned char c) {
    return c >= 0x80 && c < 0xA0 ? kHigh[c - 0x80] : c;
}

// The Windows-1252 byte of a code point; false when it has none.
bool FromUnicode(char32_t u, char& c) {
    // This is the reverse of ToUnicode: a direct mapping for the ranges that equal their byte,
    // then a linear search of the 32 entries. Because those entries keep unassigned bytes as C1
    // controls, those controls also map back to their own byte.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
        c = static_cast<char>(u);
        return true;
    }
    for (size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == u) {
            c = static_cast<char>(0x80 + i);
            return true;
        }
    return false;
}

// The character of UTF-8 at s[i]: its code point and length in bytes, or
// false for a byte that starts none.
bool DecodeUtf8(std::string_view s, size_t i, char32_t& u, size_t& len) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The high bits of the lead byte give the length: 110xxxxx means two bytes, 1110xxxx three and
    // 11110xxx four. A continuation byte, or any byte from 0xF8 up, gives 0. The next check keeps
    // every continuation byte inside s.
    len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) return false;
    // The mask 0x7F >> len keeps the payload bits of the lead byte. For C3 A9, len is 2 and the
    // mask is 0x1F, so u starts at 3 and becomes (3 << 6) | 0x29 = 0xE9.
    u = len == 1 ? c : c & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) {
        const unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) return false;
        u = (u << 6) | (cc & 0x3F);
    }
    return true;
}

// The character of UTF-16 at text[i], a surrogate pair as one (then `i`
// moves on to its second half); U+FFFD for half of a pair alone.
char32_t DecodeUtf16(std::u16string_view text, size_t& i) {
    const char32_t u = text[i];
    if (u < 0xD800 || u >= 0xE000) return u;
    // A high half followed by a low half combines, for example D83D DE00 into 0x10000 + (0x3D <<
    // 10) + 0x200 = 0x1F600. A half on its own leaves i unchanged, so the next unit is read
    // normally.
    if (u < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
        return 0x10000 + ((u - 0xD800) << 10) + (text[++i] - 0xDC00);
    return kReplacement;
}

// Appends the Windows-1252 form of `utf8`, "?" for every character without
// one and for every byte that is not UTF-8; false when there was any.
bool AppendAnsi(std::string& out, std::string_view utf8) {
    bool whole = true;
    for (size_t i = 0; i < utf8.size();) {
        char32_t u = 0;
        size_t len = 0;
        char c = '?';
        const bool decoded = DecodeUtf8(utf8, i, u, len);
        // FromUnicode runs only on a character that decoded, and it leaves c at "?" when no byte
        // matches. Once whole is false it stays false, but the loop still runs to the end.
        whole = (decoded && FromUnicode(u, c)) && whole;
        out += c;
        // A byte that does not decode is skipped alone, so each such byte becomes one "?" and
        // decoding starts again at the next byte.
        i += decoded ? len : 1;
    }
    return whole;
}

// Picks 1 to 4 bytes by the range of the code point; for example, 0xE9 is below 0x800 and becomes
// C3 A9.
void AppendUtf8(std::string& out, char32_t u) {
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (u >> 18));
        out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}

// Upper and Lower start as the identity, so any byte that is never paired is its own case. Base
// maps a byte to the letter it sorts with.
struct CaseTables {
    std::array<unsigned char, 256> Upper{}, Lower{}, Base{};
    CaseTables() {
        for (int i = 0; i < 256; ++i) Upper[i] = Lower[i] = static_cast<unsigned char>(i);
        // Each pair is 32 apart, both for a..z and for 0xE0..0xFE, where 0xF7 is skipped and stays
        // unpaired.
        for (int c = 'a'; c <= 'z'; ++c) Pair(c - 32, c);
        for (int c = 0xE0; c <= 0xFE; ++c)
            if (c != 0xF7) Pair(c - 32, c);
        Pair(0x8A, 0x9A);  // Š š
        Pair(0x8C, 0x9C);  // Œ œ
        Pair(0x8E, 0x9E);  // Ž ž
        Pair(0x9F, 0xFF);  // Ÿ ÿ
        // Base letters for ordering: accented capitals sort with their letter.
        for (int i = 0; i < 256; ++i) Base[i] = Upper[i];
        // The string covers 0xC0..0xDF in order; a '*' keeps the Upper value for that byte.
        const char* bases = "AAAAAAACEEEEIIIIDNOOOOO*OUUUUYTS";  // 0xC0..0xDF
        for (int i = 0; i < 32; ++i)
            if (bases[i] != '*') Base[0xC0 + i] = static_cast<unsigned char>(bases[i]);
        // Lower-case bytes take the base of their capital, for example 0xE4 goes through Upper to
        // 0xC4 and then to bases[4], so this must run after the string is applied.
        for (int i = 0xE0; i <= 0xFF; ++i)
            if (i != 0xF7) Base[i] = Base[Upper[i]];
        // These overrides come last so the loop cannot overwrite them. 0xFF's capital is 0x9F,
        // which lies outside the string's range, so without them it would sort as 0x9F.
        Base[0xFF] = 'Y';
        Base[0x9F] = 'Y';
        Base[0x8A] = Base[0x9A] = 'S';
        Base[0x8E] = Base[0x9E] = 'Z';
    }
    void Pair(int upper, int lower) {
        Upper[lower] = static_cast<unsigned char>(upper);
        Lower[upper] = static_cast<unsigned char>(lower);
    }
};

// A function-local static, so it is built exactly once, even when the first calls happen at the
// same time, and lives until the program exits.
const CaseTables& Tables() {
    static const CaseTables t;
    return t;
}

}  // namespace

// Each byte yields exactly one UTF-16 unit, so the reserve is exact.
std::u16string AnsiToUtf16(std::string_view ansi) {
    std::u16string out;
    out.reserve(ansi.size());
    for (char c : ansi) out += ToUnicode(static_cast<unsigned char>(c));
    return out;
}

std::string Utf16ToAnsi(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = '?';
        // The result of FromUnicode is ignored, so c stays "?" when there is no form. A surrogate
        // pair advances i inside DecodeUtf16 and therefore yields a single "?".
        FromUnicode(DecodeUtf16(text, i), c);
        out += c;
    }
    return out;
}

std::string AnsiToUtf8(std::string_view ansi) {
    std::string out;
    // This is only a capacity hint: bytes from 0x80 up grow to two or three UTF-8 bytes.
    out.reserve(ansi.size() + ansi.size() / 8);
    for (char c : ansi) AppendUtf8(out, ToUnicode(static_cast<unsigned char>(c)));
    return out;
}

std::string Utf8ToAnsi(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    AppendAnsi(out, utf8);
    return out;
}

// The result is built in out and moved into ansi only after the whole pass succeeds.
bool TryUtf8ToAnsi(std::string_view utf8, std::string& ansi) {
    std::string out;
    out.reserve(utf8.size());
    if (!AppendAnsi(out, utf8)) return false;
    ansi = std::move(out);
    return true;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t u = 0;
        size_t len = 0;
        // Each byte that does not decode becomes one U+FFFD, and reading moves on by one byte.
        if (!DecodeUtf8(utf8, i, u, len)) {
            out += kReplacement;
            ++i;
            continue;
        }
        if (u >= 0x10000) {
            // For example, 0x1F600 minus 0x10000 is 0xF600; 0xF600 >> 10 = 0x3D gives D83D, and
            // the low ten bits 0x200 give DE00.
            out += static_cast<char16_t>(0xD800 + ((u - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((u - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(u);
        }
        i += len;
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    // DecodeUtf16 may move i onto the second half of a pair, and the loop's ++i then steps past
    // it.
    for (size_t i = 0; i < text.size(); ++i) AppendUtf8(out, DecodeUtf16(text, i));
    return out;
}

const unsigned char* AnsiUpperTable() {
    return Tables().Upper.data();
}

char AnsiUpperChar(char c) {
    return static_cast<char>(Tables().Upper[static_cast<unsigned char>(c)]);
}
char AnsiLowerChar(char c) {
    return static_cast<char>(Tables().Lower[static_cast<unsigned char>(c)]);
}

std::string AnsiUpperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = AnsiUpperChar(c);
    return out;
}

std::string AnsiLowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = AnsiLowerChar(c);
    return out;
}

// Uses only Upper, not Base, so texts that differ in an accent are not equal here.
bool AnsiSameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    const auto& up = Tables().Upper;
    for (size_t i = 0; i < a.size(); ++i)
        if (up[static_cast<unsigned char>(a[i])] != up[static_cast<unsigned char>(b[i])])
            return false;
    return true;
}

int AnsiCompareText(std::string_view a, std::string_view b) {
    // Letters first by their base letter (Ä with A), then by accent, case
    // ignored throughout.
    const auto& t = Tables();
    // Level 0 compares by base letter and returns on a length difference, so level 1 runs only for
    // texts of equal length that are equal at level 0, and there the Upper values decide between
    // accents.
    for (int level = 0; level < 2; ++level) {
        const auto& map = level == 0 ? t.Base : t.Upper;
        size_t n = std::min(a.size(), b.size());
        for (size_t i = 0; i < n; ++i) {
            int ca = map[static_cast<unsigned char>(a[i])];
            int cb = map[static_cast<unsigned char>(b[i])];
            if (ca != cb) return ca < cb ? -1 : 1;
        }
        if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    }
    return 0;
}

// maxChars counts bytes. A control byte such as 0x1B becomes "\x1B" (high nibble 1, low nibble B).
// Every other byte is converted alone into one to three UTF-8 bytes. The "…" is added only when
// text was actually cut off.
std::string MessageQuote(std::string_view ansi, std::size_t maxChars) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    const std::size_t n = ansi.size() < maxChars ? ansi.size() : maxChars;
    for (std::size_t i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(ansi[i]);
        if (b < 0x20 || b == 0x7F) {
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 15];
        } else {
            out += AnsiToUtf8(ansi.substr(i, 1));
        }
    }
    if (ansi.size() > maxChars) out += "\xE2\x80\xA6";  // …
    return out;
}

}  // namespace chartlog
