// Number and date texts for display: the fixed-point number text and the
// short date / long time of the user's conventions.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Convert.h"

namespace chartlog {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

namespace {

// Decimal digits of |value| (17 significant) and the number of digits
// before the decimal point.
void DecimalDigits(double value, std::string& digits, int& intDigits) {
    char buf[40];
    // %.16e gives one digit before the point and 16 after, so 17 significant digits; 1234.5 yields
    // digits "12345000000000000" and exponent 3.
    std::snprintf(buf, sizeof buf, "%.16e", std::fabs(value));
    digits.clear();
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (IsDigit(*p)) digits += *p;
    // intDigits is the exponent plus one and can be zero or negative: 0.05 has exponent -2, so
    // intDigits is -1.
    intDigits = (*p == 'e' ? std::atoi(p + 1) : 0) + 1;
}

// Rounds the digit string half up to `keep` digits; may add a digit in
// front (999 -> 1000), which raises intDigits.
void RoundDigits(std::string& digits, int& intDigits, int keep) {
    // A negative keep means the value lies wholly below the last wanted digit, so it becomes zero.
    if (keep < 0) {
        digits.assign(1, '0');
        intDigits = 1;
        return;
    }
    if (static_cast<size_t>(keep) >= digits.size()) return;
    // keep 0 is allowed: the digits are emptied, then the carry inserts '1' or the empty check
    // below gives "0"; 0.05 kept to 0 digits becomes "1" with intDigits 0.
    bool up = digits[static_cast<size_t>(keep)] >= '5';
    digits.resize(static_cast<size_t>(keep));
    if (up) {
        int i = keep - 1;
        for (; i >= 0; --i) {
            if (digits[static_cast<size_t>(i)] == '9') {
                digits[static_cast<size_t>(i)] = '0';
            } else {
                ++digits[static_cast<size_t>(i)];
                break;
            }
        }
        // Every kept digit was 9, or none was kept, so the carry adds a new leading 1.
        if (i < 0) {
            digits.insert(digits.begin(), '1');
            ++intDigits;
        }
    }
    if (digits.empty()) {
        digits.assign(1, '0');
        intDigits = 1;
    }
}

bool AllZero(const std::string& digits) {
    return digits.find_first_not_of('0') == std::string::npos;
}

std::string ExponentForm(bool neg, std::string digits, int intDigits, int precision,
                         const FormatSettings& fs) {
    // Mantissa rounded to `precision` significant digits with trailing zeros dropped: 123456 at
    // precision 3 gives "1,23E5" under German settings.
    RoundDigits(digits, intDigits, precision);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out = neg ? "-" : "";
    out += digits[0];
    if (digits.size() > 1) {
        out += fs.DecimalSeparator;
        out += digits.substr(1);
    }
    out += 'E';
    out += std::to_string(intDigits - 1);
    return out;
}

}  // namespace

std::string FloatToStrFixed(double value, int precision, int digitsAfter,
                            const FormatSettings& fs) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    // precision counts significant digits and digitsAfter counts fraction digits; they are clamped
    // to 1..18 and 0..18.
    if (precision < 1) precision = 1;
    if (precision > 18) precision = 18;
    if (digitsAfter < 0) digitsAfter = 0;
    if (digitsAfter > 18) digitsAfter = 18;
    bool neg = std::signbit(value);
    std::string digits;
    int intDigits;
    if (value == 0) {
        digits.assign(1, '0');
        intDigits = 1;
    } else {
        DecimalDigits(value, digits, intDigits);
    }
    if (intDigits > precision) return ExponentForm(neg, digits, intDigits, precision, fs);
    std::string rounded = digits;
    int roundedInt = intDigits;
    // Rounds at whichever digit comes first, the last significant one or the last wanted fraction
    // digit: 1.23456 at precision 3 with 4 after keeps "123" and prints "1,2300".
    RoundDigits(rounded, roundedInt, std::min(precision, intDigits + digitsAfter));
    // Rounding can carry into a new integer digit: 999.96 at precision 3 with 1 after becomes
    // 1000, which is then shown as "1E3".
    if (roundedInt > precision) return ExponentForm(neg, digits, intDigits, precision, fs);
    // A value that rounds to zero, including -0.0, prints without a minus sign.
    if (AllZero(rounded)) neg = false;
    std::string out = neg ? "-" : "";
    auto digitAt = [&](int i) {  // i-th digit counted from the first integer digit
        return i >= 0 && static_cast<size_t>(i) < rounded.size() ? rounded[static_cast<size_t>(i)]
                                                                 : '0';
    };
    // roundedInt is zero or below for values under one, which still print a single 0 first; 0.05
    // with one fraction digit prints "0,1".
    if (roundedInt <= 0) {
        out += '0';
    } else {
        for (int i = 0; i < roundedInt; ++i) out += digitAt(i);
    }
    if (digitsAfter > 0) {
        out += fs.DecimalSeparator;
        // digitAt reads '0' past the kept digits, which pads the fraction out to digitsAfter.
        for (int i = 0; i < digitsAfter; ++i) out += digitAt(roundedInt + i);
    }
    return out;
}

std::string FloatToStr(double value, const FormatSettings& fs) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    // to_chars ignores the process locale; %g's thresholds are the ones wanted.
    char buf[64];
    // 15 significant digits in general form, as %.15g gives them: 1e20 comes out as "1e+20".
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    std::string s(buf, r.ptr);
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '.') {
            out += fs.DecimalSeparator;
        } else if (c == 'e') {
            out += 'E';
            size_t j = i + 1;
            if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
                if (s[j] == '-') out += '-';
                ++j;
            }
            while (j + 1 < s.size() && s[j] == '0') ++j;
            out.append(s, j);
            break;
        } else {
            out += c;
        }
    }
    if (out == "-0") out = "0";
    return out;
}

namespace {

void AppendNumber(std::string& out, int value, bool twoDigits) {
    // Only single digits get padded: 2 reads "02" when twoDigits is set, and 12 stays "12".
    if (twoDigits && value < 10) out += '0';
    out += std::to_string(value);
}

}  // namespace

std::string DateToStr(TDateTime t, const FormatSettings& fs) {
    DateParts p = DecodeDate(t);
    std::string out;
    auto day = [&] { AppendNumber(out, p.Day, fs.DayLeadingZero); };
    auto month = [&] { AppendNumber(out, p.Month, fs.MonthLeadingZero); };
    auto year = [&] {
        char buf[8];
        // The year has at least four digits, zero-padded: year 5 gives "0005".
        std::snprintf(buf, sizeof buf, "%04d", p.Year);
        out += buf;
    };
    switch (fs.Order) {
        case DateOrder::DMY:
            day(), out += fs.DateSeparator, month(), out += fs.DateSeparator, year();
            break;
        case DateOrder::MDY:
            month(), out += fs.DateSeparator, day(), out += fs.DateSeparator, year();
            break;
        default:
            year(), out += fs.DateSeparator, month(), out += fs.DateSeparator, day();
            break;
    }
    return out;
}

std::string TimeToStr(TDateTime t, const FormatSettings& fs) {
    TimeParts p = DecodeTime(t);
    int h = p.Hour;
    // 12-hour clock: hours 0 and 12 show as 12 and hour 13 as 1, while the AM/PM choice below uses
    // the 24-hour value.
    if (fs.TwelveHour) h = h % 12 == 0 ? 12 : h % 12;
    std::string out;
    AppendNumber(out, h, fs.HourLeadingZero);
    out += fs.TimeSeparator;
    AppendNumber(out, p.Minute, true);
    out += fs.TimeSeparator;
    AppendNumber(out, p.Second, true);
    if (fs.TwelveHour) {
        out += ' ';
        out += p.Hour < 12 ? fs.TimeAMString : fs.TimePMString;
    }
    return out;
}

std::string DateTimeToStr(TDateTime t, const FormatSettings& fs) {
    std::string out = DateToStr(t, fs);
    // The time is added only when t has a fractional part, so exactly midnight shows the date
    // alone.
    if (t != std::trunc(t)) {
        out += ' ';
        out += TimeToStr(t, fs);
    }
    return out;
}

}  // namespace chartlog
