// Reading texts: date and time, whole numbers and decimal numbers.
#include "platform/Convert.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/Ansi.h"

namespace chartlog {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Only spaces and tabs count as blanks; other whitespace stays.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads 1..maxDigits digits at s[pos]; counts how many.
bool ScanNumber(std::string_view s, size_t& pos, int maxDigits, int& value, int& digits) {
    // Fails both when there is no digit and when there are more than maxDigits, so "12345" with a
    // limit of 4 is rejected, not split. pos ends just past the digits read.
    value = 0;
    digits = 0;
    while (pos < s.size() && IsDigit(s[pos])) {
        if (++digits > maxDigits) return false;
        value = value * 10 + (s[pos] - '0');
        ++pos;
    }
    return digits > 0;
}

// Texts of three or more digits are kept as they are. Two-digit years land in the window from 50
// years before to 49 years after the present year, first within the present century and then
// shifted by 100 if they fall outside.
int ExpandYear(int year, int digits) {
    if (digits > 2) return year;
    // Two-digit years fall within 50 years of the present one.
    int now = DecodeDate(Now()).Year;
    int century = now / 100 * 100;
    int y = century + year;
    if (y > now + 49) y -= 100;
    if (y < now - 50) y += 100;
    return y;
}

// Reads up to three numbers joined by DateSeparator and leaves pos after the date. It does not
// require the text to end there; the callers check what follows.
bool ScanDate(std::string_view s, size_t& pos, const FormatSettings& fs, TDateTime& out) {
    int n[3] = {0, 0, 0};
    int d[3] = {0, 0, 0};
    int count = 0;
    for (; count < 3; ++count) {
        if (!ScanNumber(s, pos, 4, n[count], d[count])) return false;
        // The check stops after the third number, or earlier when no separator follows. Either way
        // count ends as the number of numbers read.
        if (count == 2 || pos >= s.size() || s[pos] != fs.DateSeparator) {
            ++count;
            break;
        }
        ++pos;
    }
    if (count < 2) return false;
    int year, month, day, yearDigits = 4;
    // fs.Order decides which number is which; any order other than DMY and MDY puts the year
    // first. Only the year's digit count affects ExpandYear, so "0099" stays year 99.
    if (count == 3) {
        switch (fs.Order) {
            case DateOrder::DMY:
                day = n[0], month = n[1], year = n[2], yearDigits = d[2];
                break;
            case DateOrder::MDY:
                month = n[0], day = n[1], year = n[2], yearDigits = d[2];
                break;
            default:
                year = n[0], month = n[1], day = n[2], yearDigits = d[0];
                break;
        }
        year = ExpandYear(year, yearDigits);
    } else {
        // With two numbers the present year is used. DMY reads day first and every other order
        // reads month first, so "5.3" with a '.' separator and DMY is day 5, month 3.
        year = DecodeDate(Now()).Year;
        if (fs.Order == DateOrder::DMY)
            day = n[0], month = n[1];
        else
            month = n[0], day = n[1];
    }
    if (!IsValidDate(year, month, day)) return false;
    out = EncodeDate(year, month, day);
    return true;
}

bool MatchesWord(std::string_view s, size_t pos, const std::string& word) {
    // The whole rest of s must equal the word, ignoring case; an empty setting never matches.
    return !word.empty() && s.size() - pos == word.size() && AnsiSameText(s.substr(pos), word);
}

bool ScanTime(std::string_view s, size_t pos, const FormatSettings& fs, TDateTime& out) {
    int h, m, sec = 0, ms = 0, digits;
    // Hours and minutes are required. Seconds, and a fraction after '.' or the decimal separator,
    // are optional, and each number is at most two digits.
    if (!ScanNumber(s, pos, 2, h, digits)) return false;
    if (pos >= s.size() || s[pos] != fs.TimeSeparator) return false;
    ++pos;
    if (!ScanNumber(s, pos, 2, m, digits)) return false;
    if (pos < s.size() && s[pos] == fs.TimeSeparator) {
        ++pos;
        if (!ScanNumber(s, pos, 2, sec, digits)) return false;
        if (pos < s.size() && (s[pos] == '.' || s[pos] == fs.DecimalSeparator)) {
            ++pos;
            if (!ScanNumber(s, pos, 3, ms, digits)) return false;
            // The fraction is padded to milliseconds, so ".5" gives 500 and ".05" gives 50.
            for (; digits < 3; ++digits) ms *= 10;
        }
    }
    while (pos < s.size() && IsBlank(s[pos])) ++pos;
    // Anything after the blanks must be an AM or PM word, and then the hour must be 1..12: 12 AM
    // becomes 0, 1 PM becomes 13, and 12 PM stays 12.
    if (pos < s.size()) {
        bool am = MatchesWord(s, pos, fs.TimeAMString) || MatchesWord(s, pos, "AM");
        bool pm = MatchesWord(s, pos, fs.TimePMString) || MatchesWord(s, pos, "PM");
        if (!am && !pm) return false;
        if (h < 1 || h > 12) return false;
        if (am && h == 12) h = 0;
        if (pm && h != 12) h += 12;
    }
    // This range check runs after the 12-hour shift, so "13:00 PM" is already rejected above and
    // "24:00" is rejected here.
    if (h > 23 || m > 59 || sec > 59) return false;
    out = EncodeTime(h, m, sec, ms);
    return true;
}

std::string Quoted(std::string_view text) {
    return "'" + MessageQuote(text) + "'";
}

}  // namespace

bool TryStrToDate(std::string_view text, const FormatSettings& fs, TDateTime& out) {
    std::string_view s = Trim(text);
    size_t pos = 0;
    // The date must use the whole trimmed text, so any time part makes this fail.
    return ScanDate(s, pos, fs, out) && pos == s.size();
}

bool TryStrToDateTime(std::string_view text, const FormatSettings& fs, TDateTime& out) {
    std::string_view s = Trim(text);
    size_t pos = 0;
    TDateTime date;
    if (!ScanDate(s, pos, fs, date)) return false;
    if (pos == s.size()) {
        out = date;
        return true;
    }
    // At least one blank must separate the date from the time; text straight after the date fails.
    if (!IsBlank(s[pos])) return false;
    while (pos < s.size() && IsBlank(s[pos])) ++pos;
    TDateTime time;
    if (!ScanTime(s, pos, fs, time)) return false;
    // A negative date is subtracted from, so the time moves away from zero in the same way as a
    // positive one: date -1 with 6:00 (0.25) gives -1.25.
    out = date >= 0 ? date + time : date - time;
    return true;
}

TDateTime StrToDateTime(std::string_view text, const FormatSettings& fs) {
    TDateTime t;
    if (!TryStrToDateTime(text, fs, t))
        throw ConvertError(Quoted(text) + " ist keine gültige Datums- und Uhrzeitangabe");
    return t;
}

bool TryStrToInt(std::string_view text, int& out) {
    // Only leading blanks are skipped; a trailing blank fails the digit test.
    size_t pos = 0;
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    bool neg = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) neg = text[pos++] == '-';
    if (pos >= text.size()) return false;
    long long v = 0;
    for (; pos < text.size(); ++pos) {
        if (!IsDigit(text[pos])) return false;
        v = v * 10 + (text[pos] - '0');
        // Stopping as soon as the value passes 2147483648 keeps the long long from overflowing,
        // and still lets the negative limit through before the sign is applied.
        if (v > 2147483648LL) return false;
    }
    if (neg) v = -v;
    // After the sign, only +2147483648 can still be too large, and it is rejected here.
    if (v > 2147483647LL) return false;
    out = static_cast<int>(v);
    return true;
}

int StrToInt(std::string_view text) {
    int v;
    if (!TryStrToInt(text, v)) throw ConvertError(Quoted(text) + " ist kein gültiger Integerwert");
    return v;
}

bool TryStrToFloat(std::string_view text, const FormatSettings& fs, double& out) {
    return TryStrToFloat(text, fs.DecimalSeparator, 0, out);
}

int TruncToInt(double v) {
    // Casting a double outside int's range is undefined, so the value is clamped first and NaN
    // gives 0.
    if (std::isnan(v)) return 0;
    if (v <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (v >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

double StrToFloat(std::string_view text, const FormatSettings& fs) {
    double v;
    if (!TryStrToFloat(text, fs, v))
        throw ConvertError(Quoted(text) + " ist kein gültiger Gleitkommawert");
    return v;
}

bool TryStrToFloat(std::string_view text, char separator, char altSeparator, double& out) {
    // altSeparator 0 means there is no second separator.
    auto isSep = [&](char c) { return c == separator || (altSeparator != 0 && c == altSeparator); };
    std::string_view s = Trim(text);
    if (s.empty()) return false;
    // Fast path: [-]digits[sep digits], up to 15 digits, is exact as one
    // division of two exactly representable numbers.
    {
        size_t pos = 0;
        bool neg = false;
        if (s[0] == '-' || s[0] == '+') neg = s[pos++] == '-';
        long long mant = 0;
        int digits = 0, frac = 0;
        // Text that is empty after the sign never takes this path, so "-" alone falls through to
        // the general path and fails there.
        bool sep = false, simple = pos < s.size();
        for (; pos < s.size() && simple; ++pos) {
            char c = s[pos];
            if (IsDigit(c)) {
                // Past 15 digits the general path takes over; stop adding
                // before the sum could overflow.
                if (++digits <= 15) mant = mant * 10 + (c - '0');
                if (sep) ++frac;
            } else if (isSep(c) && !sep) {
                sep = true;
            } else {
                simple = false;
            }
        }
        if (simple && digits > 0 && digits <= 15) {
            static const double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
            // For "12,5" with ',' as the separator, mant is 125 and frac is 1, giving 125 / 10 =
            // 12.5; a trailing or leading separator also passes, so "5," gives 5.
            double v = static_cast<double>(mant) / kPow10[frac];
            out = neg ? -v : v;
            return true;
        }
    }
    // General form: sign, digits, separator, exponent.
    char buf[128];
    // Each input byte writes at most one byte to buf, so any trimmed text shorter than buf fits.
    if (s.size() >= sizeof buf) return false;
    size_t n = 0, pos = 0;
    if (s[pos] == '-' || s[pos] == '+') {
        if (s[pos] == '-') buf[n++] = '-';
        ++pos;
    }
    int mantDigits = 0;
    bool sep = false;
    for (; pos < s.size(); ++pos) {
        char c = s[pos];
        if (IsDigit(c)) {
            buf[n++] = c;
            ++mantDigits;
        } else if (isSep(c) && !sep) {
            // The first separator is rewritten as the '.' that from_chars expects; a second
            // separator ends the mantissa.
            buf[n++] = '.';
            sep = true;
        } else {
            break;
        }
    }
    if (mantDigits == 0) return false;
    if (pos < s.size() && (s[pos] == 'e' || s[pos] == 'E')) {
        buf[n++] = 'e';
        ++pos;
        // The exponent keeps its sign, while a '+' before the mantissa is dropped.
        if (pos < s.size() && (s[pos] == '-' || s[pos] == '+')) buf[n++] = s[pos++];
        int expDigits = 0;
        while (pos < s.size() && IsDigit(s[pos])) buf[n++] = s[pos++], ++expDigits;
        if (expDigits == 0) return false;
    }
    if (pos != s.size()) return false;
    double v;
    auto [end, ec] = std::from_chars(buf, buf + n, v);
    // Rejects a range error, a partial parse and an infinite result.
    if (ec != std::errc() || end != buf + n || !std::isfinite(v)) return false;
    out = v;
    return true;
}

}  // namespace chartlog
