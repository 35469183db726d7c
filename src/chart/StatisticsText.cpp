/*
 * Turns RowStatistics into three outputs: the readout box's lines, the padded text table of the
 * command line and the CSV file. All three share the same helpers. Seconds rounds days to whole
 * seconds, Number and MeanNumber format values with the object's decimals, and Uncovered gives the
 * time before an object's first entry. Each output adds that time as an extra "ohne Wert" state
 * line after the object's own states. The readout and table texts stay Windows-1252, while the CSV
 * starts with a byte-order mark.
 */
#include "chart/StatisticsText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "model/CsvExport.h"
#include "platform/Convert.h"

namespace chartlog {

// Fifteen columns. BuildStatisticsCsv writes fifteen fields on every line: numeric lines leave the
// last five empty, and state lines leave Minimum to Letzter Wert empty.
const char* const kStatisticsCsvHeader =
    "Zeile;Objekt;Bezeichnung;Von;Bis;Minimum;Maximum;Mittelwert;Letzter Wert;Eintr\xC3\xA4ge;"
    "Zustand;Dauer;Dauer (s);Anteil (%);Eintritte";

namespace {

// Windows-1252: en dash, middle dot, "ä".
constexpr const char* kDash = "\x96";
constexpr const char* kDot = " \xB7 ";
// Names the time before an object's first entry, in all three outputs.
constexpr const char* kNoValueState = "ohne Wert";

// Rounds a span of days to whole seconds, so 0.5 days gives 43200. Zero, negative and NaN spans
// give 0, and so do spans too large for long long.
long long Seconds(TDateTime days) {
    const double s = std::round(days * kSecondsPerDay);
    return s > 0 && s < 9e18 ? static_cast<long long>(s) : 0;
}

// A value with the object's decimals; the mean gets one more.
std::string Number(double v, int decimals, const FormatSettings& fs) {
    return FloatToStrFixed(v, 15, decimals, fs);
}
std::string MeanNumber(double v, int decimals, const FormatSettings& fs) {
    // Clamps the decimals to 0..17 before adding the extra one, so a negative count gives one
    // decimal.
    return FloatToStrFixed(v, 15, std::clamp(decimals, 0, 17) + 1, fs);
}

// The time of the period without a value (before the object's first entry).
TDateTime Uncovered(const ObjectStatistics& o, TDateTime span) {
    // A rest that rounds to no whole second counts as none, so rounding between Span and Covered
    // adds no "ohne Wert" line.
    const TDateTime rest = span - o.Covered;
    return Seconds(rest) > 0 ? rest : 0;
}

// Von and Bis, with the elapsed span in brackets; End is Now where that comes before To.
std::string PeriodText(const RowStatistics& r, const FormatSettings& fs) {
    return DateTimeToStr(r.From, fs) + " " + kDash + " " + DateTimeToStr(r.End, fs) + " (" +
           DurationText(r.Span) + ")";
}

std::string EntriesText(int n) {
    // Singular only for exactly 1; 0 takes the plural.
    return std::to_string(n) + (n == 1 ? " Eintrag" : " Eintr\xE4ge");
}

// Rows of cells, padded into columns two blanks apart; `right` says which
// columns are aligned to the right.
class TextTable {
public:
    // The widths are indexed by `right`, so no row may have more cells than `right` has entries.
    explicit TextTable(std::vector<bool> right) : right_(std::move(right)) {}
    void Add(std::vector<std::string> cells) { rows_.push_back(std::move(cells)); }
    void AppendTo(std::string& out) const {
        // Each column is as wide as its widest cell, the header row included.
        std::vector<size_t> width(right_.size(), 0);
        for (const auto& row : rows_)
            for (size_t c = 0; c < row.size(); ++c) width[c] = std::max(width[c], row[c].size());
        for (const auto& row : rows_) {
            std::string line;
            for (size_t c = 0; c < row.size(); ++c) {
                if (c > 0) line += "  ";
                const std::string pad(width[c] - row[c].size(), ' ');
                line += right_[c] ? pad + row[c] : row[c] + pad;
            }
            // Drops the padding after the last cell. A line of only blanks becomes empty, since
            // npos + 1 wraps to 0.
            line.erase(line.find_last_not_of(' ') + 1);
            out += line + "\n";
        }
    }
    // The header row alone counts as empty, so a table without data rows is not printed.
    bool Empty() const { return rows_.size() <= 1; }

private:
    std::vector<bool> right_;
    std::vector<std::vector<std::string>> rows_;
};

// "DD.MM.YYYY hh:mm:ss", as the entry export writes times.
std::string CsvTime(TDateTime t) {
    const DateParts d = DecodeDate(t);
    const TimeParts p = DecodeTime(t);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d %02d:%02d:%02d", d.Day, d.Month, d.Year, p.Hour,
                  p.Minute, p.Second);
    return buf;
}

}  // namespace

std::string DurationText(TDateTime days) {
    // Below a minute the seconds show as they are. From a minute on they are rounded half up to
    // minutes: 23544 s gives (23544+30)/60 = 392 min, shown as 6 h 32 min, and 89 s gives 1 min.
    const long long s = Seconds(days);
    // Zero, and anything Seconds rejects, reads as 0 min rather than 0 s.
    if (s == 0) return "0 min";
    if (s < 60) return std::to_string(s) + " s";
    const long long m = (s + 30) / 60;
    if (m < 60) return std::to_string(m) + " min";
    // Hours are taken modulo a day and days from the total, so 1500 min gives 1 d 1 h.
    const long long h = m / 60 % 24, d = m / 1440;
    std::string text;
    // A part is written only when it is not 0, with a blank between parts.
    auto part = [&text](long long n, const char* unit) {
        if (n == 0) return;
        if (!text.empty()) text += ' ';
        text += std::to_string(n) + " " + unit;
    };
    part(d, "d");
    part(h, "h");
    part(m % 60, "min");
    return text;
}

std::string ShareText(double share) {
    // A negative share or NaN gives a dash; callers pass -1 when the span is 0.
    if (!(share >= 0)) return kDash;
    // Shares above 1 are capped at 100 %.
    const double percent = std::min(share, 1.0) * 100;
    // Keeps a share that is not 0 from reading 0 %: 0.004 gives < 1 % and 0.996 gives > 99 %.
    // Everything else rounds to whole percent, so 0.274 gives 27 %.
    if (percent > 0 && percent < 0.5) return "< 1 %";
    if (percent < 100 && percent >= 99.5) return "> 99 %";
    return std::to_string(std::lround(percent)) + " %";
}

std::string StateTimeText(TDateTime time, TDateTime span) {
    // A span of 0 yields a dash in place of the share.
    return DurationText(time) + " (" + ShareText(span > 0 ? time / span : -1) + ")";
}

std::vector<ReadoutLine> StatisticsLines(const RowStatistics& row, const FormatSettings& fs) {
    std::vector<ReadoutLine> lines;
    // The period line always comes first, even for a row without objects.
    lines.push_back({"Zeitraum", PeriodText(row, fs)});
    for (const ObjectStatistics& o : row.Objects) {
        if (!o.IsState) {
            // A numeric object without counted values gets one line saying so, whatever its mean.
            if (!o.HasValue) {
                lines.push_back({o.Descr, "keine Werte"});
                continue;
            }
            // A missing mean shows as a dash while Min, Max and zuletzt still show.
            lines.push_back({o.Descr, "Min " + Number(o.Min, o.Decimals, fs) + kDot + "Max " +
                                          Number(o.Max, o.Decimals, fs) + kDot + "Mittel " +
                                          (o.HasMean ? MeanNumber(o.Mean, o.Decimals, fs) : kDash) +
                                          kDot + "zuletzt " + Number(o.Last, o.Decimals, fs) +
                                          kDot + EntriesText(o.Entries)});
            continue;
        }
        for (const StateShare& s : o.States) {
            std::string text = s.Text + " " + StateTimeText(s.Time, row.Span);
            // The count is left out for a state not entered in the period, such as a 'U' object's
            // unused state or one only carried in.
            if (s.Entered > 0) text += ", " + std::to_string(s.Entered) + "-mal";
            lines.push_back({o.Descr, std::move(text)});
        }
        const TDateTime rest = Uncovered(o, row.Span);
        if (rest > 0)
            lines.push_back(
                {o.Descr, std::string(kNoValueState) + " " + StateTimeText(rest, row.Span)});
    }
    return lines;
}

std::string StatisticsTable(const std::vector<RowStatistics>& rows, const FormatSettings& fs) {
    std::string out;
    // The period is printed once, from the first row; the other rows' periods are not shown.
    if (!rows.empty()) out += "Zeitraum: " + PeriodText(rows.front(), fs) + "\n";
    // Descriptions align left, numbers right.
    TextTable numbers({false, true, true, true, true, true});
    numbers.Add({"Bezeichnung", "Minimum", "Maximum", "Mittelwert", "Letzter Wert", "Eintr\xE4ge"});
    TextTable states({false, false, true, true, true});
    states.Add({"Bezeichnung", "Zustand", "Dauer", "Anteil", "Eintritte"});
    for (const RowStatistics& r : rows) {
        for (const ObjectStatistics& o : r.Objects) {
            if (!o.IsState) {
                const bool v = o.HasValue;
                numbers.Add({o.Descr, v ? Number(o.Min, o.Decimals, fs) : kDash,
                             v ? Number(o.Max, o.Decimals, fs) : kDash,
                             o.HasMean ? MeanNumber(o.Mean, o.Decimals, fs) : kDash,
                             v ? Number(o.Last, o.Decimals, fs) : kDash,
                             std::to_string(o.Entries)});
                continue;
            }
            // descr is cleared after the first state, so the description stands only on the
            // object's first line. The "ohne Wert" line carries it only when the object has no
            // states.
            std::string descr = o.Descr;
            for (const StateShare& s : o.States) {
                states.Add({descr, s.Text, DurationText(s.Time),
                            ShareText(r.Span > 0 ? s.Time / r.Span : -1),
                            std::to_string(s.Entered)});
                descr.clear();
            }
            const TDateTime rest = Uncovered(o, r.Span);
            if (rest > 0)
                states.Add(
                    {descr, kNoValueState, DurationText(rest), ShareText(rest / r.Span), ""});
        }
    }
    // Each table follows a blank line, and a table without data rows is left out.
    for (const TextTable* t : {&numbers, &states}) {
        if (t->Empty()) continue;
        out += "\n";
        t->AppendTo(out);
    }
    return out;
}

std::string BuildStatisticsCsv(const std::vector<RowStatistics>& rows, const FormatSettings& fs) {
    // The UTF-8 byte-order mark, for spreadsheet programs.
    std::string out = "\xEF\xBB\xBF";
    out += kStatisticsCsvHeader;
    out += "\r\n";
    for (const RowStatistics& r : rows) {
        // A row without objects writes nothing, since its Zeile field comes from its first object.
        if (r.Objects.empty()) continue;
        const std::string period = CsvTime(r.From) + ";" + CsvTime(r.End) + ";";
        const std::string row = CsvField(r.Objects.front().Descr) + ";";
        for (const ObjectStatistics& o : r.Objects) {
            // Zeile, Objekt, Bezeichnung, Von and Bis are the first five fields of every line.
            const std::string head =
                row + CsvField(o.Name) + ";" + CsvField(o.Descr) + ";" + period;
            const std::string entries = std::to_string(o.Entries) + ";";
            if (!o.IsState) {
                out += head;
                if (o.HasValue)
                    out +=
                        Number(o.Min, o.Decimals, fs) + ";" + Number(o.Max, o.Decimals, fs) + ";";
                else
                    out += ";;";
                // The mean is written whenever HasMean holds, independently of HasValue.
                if (o.HasMean) out += MeanNumber(o.Mean, o.Decimals, fs);
                out += ";";
                if (o.HasValue) out += Number(o.Last, o.Decimals, fs);
                // Einträge, then the five state columns left empty.
                out += ";" + entries + ";;;;\r\n";
                continue;
            }
            auto state = [&](const std::string& text, TDateTime time, const std::string& entered) {
                // Four empty fields skip the numeric columns, and the object's entry count repeats
                // on each of its state lines.
                out += head + ";;;;" + entries + CsvField(text) + ";" +
                       CsvField(DurationText(time)) + ";" + std::to_string(Seconds(time)) + ";";
                // Anteil stays empty when the span is 0. Otherwise it is a percentage with one
                // decimal: 0.27 days of a 1-day span gives 27.0, or 27,0 with a comma separator.
                if (r.Span > 0) out += FloatToStrFixed(time / r.Span * 100, 15, 1, fs);
                out += ";" + entered + "\r\n";
            };
            for (const StateShare& s : o.States) state(s.Text, s.Time, std::to_string(s.Entered));
            const TDateTime rest = Uncovered(o, r.Span);
            // The "ohne Wert" line leaves Eintritte empty.
            if (rest > 0) state(kNoValueState, rest, "");
        }
    }
    return out;
}

}  // namespace chartlog
