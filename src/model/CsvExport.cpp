/*
 * Turns the history table's entries into CSV text. It builds each object's name and description
 * fields once and collects the indices of entries inside the window with a valid object. It sorts
 * them by time only when they are out of order, then writes the BOM, the header and one line per
 * entry. TimeText reformats the date part only when the day changes.
 */
#include "model/CsvExport.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "model/Listing.h"
#include "platform/Ansi.h"
#include "platform/Convert.h"

namespace chartlog {

const char* const kCsvHeader = "Zeit;Objekt;Bezeichnung;Wert;Zustand";

namespace {

constexpr const char* kBom = "\xEF\xBB\xBF";
constexpr const char* kLineEnd = "\r\n";
// Enough for any value a double holds in fixed-point form; the listing's
// five digits would turn a meter reading into an exponent.
constexpr int kCsvPrecision = 15;

// A text field in UTF-8, quoted when it holds the separator, a quote or a
// line break.
std::string Field(const std::string& ansi) {
    std::string text = AnsiToUtf8(ansi);
    // Text without special characters stays bare; otherwise every quote is doubled and the whole
    // field is quoted, so a"b becomes "a""b".
    if (text.find_first_of(";\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

struct ObjectFields {
    std::string NameAndDescr;  // "NAME;Descr;"
    const THistObj* Obj;
};

// "DD.MM.YYYY hh:mm:ss"; the date text is kept while the day stays the same.
class TimeText {
public:
    // The first 11 bytes hold the date and a blank, and the time is always written from byte 11.
    // day_ starting at -1 forces the first format.
    const char* Of(TDateTime t) {
        const int day = WholeDays(t);
        if (day != day_) {
            const DateParts d = DecodeDate(t);
            std::snprintf(buf_, sizeof buf_, "%02d.%02d.%04d ", d.Day, d.Month, d.Year);
            day_ = day;
        }
        const TimeParts p = DecodeTime(t);
        std::snprintf(buf_ + 11, sizeof buf_ - 11, "%02d:%02d:%02d", p.Hour, p.Minute, p.Second);
        return buf_;
    }

private:
    char buf_[32] = {};
    int day_ = -1;
};

}  // namespace

std::string BuildCsv(const Workspace& ws, TDateTime from, TDateTime to) {
    const int objects = ws.HistObjs.Count();
    std::vector<ObjectFields> fields;
    fields.reserve(static_cast<size_t>(objects));
    for (int i = 0; i < objects; ++i) {
        const THistObj& o = ws.HistObjs[i];
        // Built once per object, so each output line only appends a ready string.
        fields.push_back({Field(o.Name) + ";" + Field(o.Descr) + ";", &o});
    }

    std::vector<int> rows;
    const THistEntry* table = ws.Table.Data();
    // A null table gives no rows. Entries with a time of 0 or less, or with an object index
    // outside the view list, are skipped.
    for (int k = 0; table && k < ws.HistCount; ++k) {
        const THistEntry& e = table[k];
        if (e.Time > 0 && e.Time >= from && e.Time <= to && e.ObjIdx >= 0 && e.ObjIdx < objects)
            rows.push_back(k);
    }
    auto earlier = [table](int a, int b) { return table[a].Time < table[b].Time; };
    // The check avoids sorting data already in time order; stable_sort keeps table order for equal
    // times.
    if (!std::is_sorted(rows.begin(), rows.end(), earlier))
        std::stable_sort(rows.begin(), rows.end(), earlier);

    std::string out = kBom;
    out += kCsvHeader;
    out += kLineEnd;
    // Reserves about 64 bytes per line as an estimate; longer lines only cause reallocation.
    out.reserve(out.size() + rows.size() * 64);
    TimeText time;
    for (int k : rows) {
        const THistEntry& e = table[k];
        const ObjectFields& f = fields[static_cast<size_t>(e.ObjIdx)];
        out += time.Of(e.Time);
        out += ';';
        out += f.NameAndDescr;
        out += FloatToStrFixed(e.Value, kCsvPrecision, f.Obj->Decimals, ws.FmtSettings);
        out += ';';
        // Objects that are not state objects leave the last field empty after the trailing ';'.
        if (f.Obj->Kind == ObjKind::State) out += Field(StateText(f.Obj->States, e.Value));
        out += kLineEnd;
    }
    return out;
}

std::string CsvField(const std::string& ansi) {
    return Field(ansi);
}

std::string BuildViewCsv(const Workspace& ws) {
    return BuildCsv(ws, ws.ViewStart, ws.ViewEnd);
}

}  // namespace chartlog
