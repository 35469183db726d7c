// Field 1 of a history line, the date and time, parsed with the user's
// conventions; the date text of the line before is remembered, so the
// common line (same date, hh:nn:ss) takes one comparison of a word.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "model/HistTime.h"
#include "model/history/Words.h"
#include "platform/Convert.h"
#include "platform/FormatSettings.h"

namespace chartlog::history {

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

}  // namespace chartlog::history
