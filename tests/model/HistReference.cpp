/*
 * Builds a reference for the history reader's table. ReadLineByLine parses a history text one line
 * at a time, with plain rules, into a ReferenceLoad holding its entries, the counts of lines and
 * bad dates, and whether the times kept rising. AddReferenceView fills a workspace with the view
 * rows the text refers to. GenerateHistory draws a random text from the given generator, mixing
 * valid lines with bad dates, other spellings of the view names, broken values and odd line ends,
 * so the reader's result for it can be compared with ReadLineByLine's.
 */
#include "HistReference.h"

#include <algorithm>

#include "model/FieldOf.h"
#include "model/HistoryReader.h"
#include "platform/Convert.h"

namespace chartlog::test {

// Only lines ended by '\n' are read; an unterminated last line, like the one GenerateHistory
// appends, never enters the result.
ReferenceLoad ReadLineByLine(const std::string& text, const Workspace& ws) {
    ReferenceLoad r;
    size_t p = 0;
    for (size_t lf; (lf = text.find('\n', p)) != std::string::npos; p = lf + 1) {
        std::string line = text.substr(p, lf - p);
        // Only one '\r' is stripped, so a line of "\r\r" becomes "\r", is not empty and counts as
        // a line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        ++r.Lines;
        std::string f1(FieldOf(line, 1, ';'));
        // A '/' between date and time parses like the space it replaces.
        std::replace(f1.begin(), f1.end(), '/', ' ');
        TDateTime t;
        if (!TryStrToDateTime(f1, ws.FmtSettings, t)) {
            // FirstBadDate keeps the field as read, before the '/' replacement.
            if (r.BadDates++ == 0) r.FirstBadDate = std::string(FieldOf(line, 1, ';'));
            continue;
        }
        // Lines with a zero time, or with no ';' at all, are skipped after being counted.
        if (t == 0 || line.find(';') == std::string::npos) continue;
        const int idx = ws.HistObjs.IndexOf(FieldOf(line, 2, ';'));
        if (idx < 0) continue;
        const std::string_view f4 = FieldOf(line, 4, ';');
        double value = 0.0;
        int whole;
        // "(2)" gives 2; a field too short or with no integer inside the parentheses gives 0.
        if (!f4.empty() && f4[0] == '(')
            value = f4.size() >= 2 && TryStrToInt(f4.substr(1, f4.size() - 2), whole) ? whole : 0.0;
        else
            value = ReadFloat(FieldOf(line, 3, ';'), ws.FmtSettings);
        // Rising is compared only against stored entries, so skipped lines cannot clear it.
        if (!r.Entries.empty() && t < r.Entries.back().Time) r.Rising = false;
        r.Entries.push_back({t, idx, value});
    }
    return r;
}

namespace {

// View names and how the file spells them (Windows-1252).
const char* const kViewNames[] = {
    "THERMOSTAT BAD.ISTWERT",        "Fenster K\374che",          "T1", "Licht Flur",
    "LEISTUNG HAUSANSCHLUSS GESAMT", "\212\214\216\237 Stra\337e"};
const char* const kSpellings[] = {"THERMOSTAT BAD.ISTWERT", "Thermostat Bad.Istwert",
                                  "FENSTER K\xDC"
                                  "CHE",
                                  "fenster k\xFC"
                                  "che",
                                  "t1", "T1", "Licht Flur", "LICHT FLUR",
                                  "Leistung Hausanschluss Gesamt",
                                  // The case pairs of Windows-1252 that differ in more
                                  // than bit 0x20: Š š, Œ œ, Ž ž, Ÿ ÿ.
                                  "\232\234\236\377 stra\337e", "\212\214\216\237 STRA\337E"};
// Outside the view; the first two share a view name's first and last
// eight bytes and its length.
const char* const kOthers[] = {"THERMOSTAT BAX.ISTWERT",  "Fenster KXche",          "T2", "",
                               "Rollladen Wohnzimmer EG", "THERMOSTAT BAD.ISTWERT2"};

}  // namespace

// Rows are added in list order, so their indexes follow kViewNames.
void AddReferenceView(Workspace& ws) {
    for (const char* n : kViewNames) ws.HistObjs.Add(std::make_unique<THistObj>(n));
}

std::string GenerateHistory(std::mt19937& rng, size_t bytes) {
    // The first line is a line with no date, before any date has been read.
    std::string text = ";T1;1;\n";  // no date, before any date was read
    TDateTime t = EncodeDateTime(2024, 10, 26, 0, 0, 0);
    const TDateTime change = EncodeDateTime(2024, 10, 27, 3, 0, 0);
    bool repeated = false;
    auto pick = [&](auto& list) { return list[rng() % std::size(list)]; };
    while (text.size() < bytes) {
        // Each line advances the clock by 0 to 89 seconds.
        t += (rng() % 90) * kOneSecond;
        // The hour repeats only once: the first time t reaches 27.10.2024 03:00, it steps back
        // 3600 seconds.
        if (!repeated && t >= change) {  // the clock goes back an hour
            t -= 3600 * kOneSecond;
            repeated = true;
        }
        // Values 0 to 12 each pick a rare defect, about one line in 200 apiece; all others leave
        // the line well formed.
        const unsigned kind = rng() % 200;
        std::string when = DateTimeToStr(t, FormatSettings::German());
        // Index 10 is the space between date and time in "dd.mm.yyyy hh:mm:ss".
        if (kind == 0 && when.size() > 10) when[10] = '/';
        if (kind == 1 && when.size() > 11 && when[11] == '0') when.erase(11, 1);  // "2:05:00"
        if (kind == 2) when = "Datum";
        if (kind == 3) when = "32.10.2024 10:00:00";
        if (kind == 4) when = "27.10.2024 25:00:00";
        if (kind == 5) when = "30.12.1899 00:00:00";
        if (kind == 12) when = "";
        // One line in three uses a spelling of a view name; the rest name objects outside the
        // view.
        const std::string name = rng() % 3 == 0 ? pick(kSpellings) : pick(kOthers);
        std::string line = when + ";" + name + ";";
        // Value shapes: 0 gives a state with "(n)", 1 a comma decimal, 2 junk, and the remaining
        // three a dot decimal.
        switch (rng() % 6) {
            case 0:
                line += std::to_string(rng() % 3) + ";(" + std::to_string(rng() % 3) + ")";
                break;
            case 1:
                line += std::to_string(rng() % 30) + "," + std::to_string(rng() % 10) + ";";
                break;
            case 2:
                line += "kaputt";
                break;
            default:
                line += std::to_string(rng() % 30) + "." + std::to_string(rng() % 10) + ";";
        }
        if (kind == 6) line += std::string(80, 'x') + ";9";  // past the 64-byte window
        if (kind == 11) line = when + ";" + std::string(150, 'N') + ";1;";  // over two blocks
        if (kind == 7) line = "";
        if (kind == 8) line = "\r";
        if (kind == 9) line = "\r\r";
        if (kind == 10) line = when;  // no field 2
        // About one line in 20 gets an extra '\r' before its '\n', on top of any kind above.
        if (rng() % 20 == 0) line += "\r";
        text += line + "\n";
    }
    return text + "27.10.2024 23:59:59;T1;1;";  // still being written
}

}  // namespace chartlog::test
