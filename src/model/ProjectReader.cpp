/*
 * Reads a project file into ws.Objects. ReadProjectFile splits the file into lines and hands each
 * one to a Reader. From a marker line on, it descrambles the lines with a key that FindKey picks
 * by scoring how many of the following lines then start like keys or section headers. The Reader
 * keeps the object of the current "@Object" section as cur_ and fills it from key lines. A dropped
 * kind removes that object again, and OSV= adds numeric sub-variable objects. A key that does not
 * convert is reported, and reading goes on.
 */
#include "model/ProjectReader.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <vector>

#include "model/FieldOf.h"
#include "model/HistoryReader.h"
#include "model/Texts.h"
#include "platform/Ansi.h"
#include "platform/Convert.h"
#include "platform/Files.h"
#include "platform/Prompter.h"

namespace chartlog {

namespace {

// A line starting with this turns on descrambling for every later line.
constexpr std::string_view kMarker = "@KTV317";
// The key prefixes that FindKey counts as readable, the same ones Reader::Key handles.
constexpr std::array<std::string_view, 14> kKeys = {
    "OD=",  "OK=",  "OT=",  "OF=",  "ON=",  "ALLV=", "BI=",
    "OTI=", "OVC=", "ODC=", "MIV=", "MAV=", "HIS=",  "OSV="};
// How many lines after the marker decide which key unscrambles them.
constexpr size_t kKeySample = 64;

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}

// The lines of a text file: up to each line feed, a carriage return before
// it dropped; text after the last line feed is not a line.
std::vector<std::string> ReadLines(std::ifstream& in) {
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> lines;
    size_t p = 0;
    // For example, "OD=x\r\nON=3" yields only "OD=x", because the text after the last line feed is
    // dropped.
    for (size_t lf; (lf = all.find('\n', p)) != std::string::npos; p = lf + 1) {
        size_t e = lf;
        if (e > p && all[e - 1] == '\r') --e;
        lines.emplace_back(all, p, e - p);
    }
    return lines;
}

// How well a descrambled line reads as this format: 2 for a key or an
// object line, 1 for another "@" line, 0 otherwise.
int Score(std::string_view line) {
    if (StartsWith(line, "@Object")) return 2;
    if (StartsWith(line, "@")) return 1;
    for (auto k : kKeys)
        if (StartsWith(line, k)) return 2;
    return 0;
}

// The key under which the lines after the marker read best; the one the
// marker names (with the fallback offset) when none reads at all or it
// reads as well as the best.
int FindKey(const std::vector<std::string>& lines, size_t markerLine, int fallbackOffset) {
    const std::string& marker = lines[markerLine];
    // The marker line is at least as long as kMarker, so size() - 2 is valid. Adding 256 before
    // the second modulo keeps a negative difference in 0..255; for example, byte 40 with offset 50
    // gives 246.
    int named =
        ((static_cast<unsigned char>(marker[marker.size() - 2]) - fallbackOffset) % 256 + 256) %
        256;
    std::vector<const std::string*> sample;
    // Empty lines are skipped and do not count toward the kKeySample lines.
    for (size_t i = markerLine + 1; i < lines.size() && sample.size() < kKeySample; ++i)
        if (!lines[i].empty()) sample.push_back(&lines[i]);
    std::array<int, 256> score{};
    // All 256 keys are tried on the whole sample. Key 0 leaves a line unchanged, so plain text
    // scores too.
    for (int key = 0; key < 256; ++key)
        for (const std::string* l : sample)
            score[static_cast<size_t>(key)] += Score(DescrambleLine(*l, key));
    // Only a strictly higher score replaces the named key, so it wins ties and is the result when
    // every key scores 0. Among other keys with equal best scores, the lowest wins.
    int best = named;
    for (int key = 0; key < 256; ++key)
        if (score[static_cast<size_t>(key)] > score[static_cast<size_t>(best)]) best = key;
    return best;
}

// Turns plain lines into TObj records. "@Object" opens an object, and any other "@" line closes
// the section, so its keys are ignored until the next object.
class Reader {
public:
    Reader(Workspace& ws, Prompter& prompter) : ws_(ws), prompter_(prompter) {}

    void Line(const std::string& line) {
        // Key lines also need more than 3 bytes (checked below), so a bare "OD=" is ignored.
        if (line.size() < 2) return;
        if (line[0] == '@') {
            if (StartsWith(line, "@Object")) {
                // The name is the upper-cased text from byte 8 on, cut at the first ';'; for
                // example, "@Object k1;x" gives "K1". An empty name still adds an object, but its
                // keys are skipped.
                std::string name = line.size() > 8 ? AnsiUpperCase(std::string_view(line).substr(8))
                                                   : std::string();
                name = std::string(FieldOf(name, 1, ';'));
                auto obj = std::make_unique<TObj>(name);
                cur_ = obj.get();
                // cur_ stays valid when later Adds shift the list, because the list owns the
                // records through unique_ptr and moves only the pointers.
                ws_.Objects.Add(std::move(obj));
                curName_ = name;
            } else {
                curName_.clear();
            }
            return;
        }
        if (curName_.empty() || line.size() <= 3) return;
        // A key that does not convert shows one error for the current object, and the object keeps
        // the fields set so far.
        try {
            Key(line);
        } catch (const ConvertError&) {
            prompter_.MessageBox(MsgType::Error, text::ObjectLoadError(AnsiToUtf8(curName_)), mbOK);
        }
    }

private:
    void Key(const std::string& line) {
        std::string_view l = line;
        auto value = [&](std::string_view key) { return l.substr(key.size()); };
        TObj& o = *cur_;
        if (StartsWith(l, "OD=")) {
            o.Descr = std::string(value("OD="));
        } else if (StartsWith(l, "OK=")) {
            // "OK=" alone names no kind: the object keeps the blank one.
            o.Kind = l.size() > 3 ? ObjKind{l[3]} : ObjKind::Blank;
            // Drop removes the object and clears curName_, so its remaining keys are skipped.
            if (o.Kind == ObjKind::SystemVariable || o.Kind == ObjKind::Message ||
                o.Kind == ObjKind::Scene)
                Drop();
        } else if (StartsWith(l, "OT=")) {
            o.TypeText = std::string(value("OT="));
        } else if (StartsWith(l, "OF=")) {
            o.Decimals = StrToInt(value("OF="));
        } else if (StartsWith(l, "ON=")) {
            o.Number = StrToInt(value("ON="));
        } else if (StartsWith(l, "ALLV=")) {
            o.Allv = TruncToInt(ReadFloat(value("ALLV="), ws_.FmtSettings));
        } else if (StartsWith(l, "BI=")) {
            o.Bi = StrToInt(value("BI="));
        } else if (StartsWith(l, "OTI=")) {
            States(o, value("OTI="));
        } else if (StartsWith(l, "OVC=")) {
            o.ValueClass = StrToInt(value("OVC="));
        } else if (StartsWith(l, "ODC=")) {
            int dc = StrToInt(value("ODC="));
            o.DataClass = dc == 10020 ? 10010 : dc;
        } else if (StartsWith(l, "MIV=")) {
            o.MinVal = StrToInt(value("MIV="));
        } else if (StartsWith(l, "MAV=")) {
            o.MaxVal = StrToInt(value("MAV="));
        } else if (StartsWith(l, "HIS=")) {
            // Only a '1' after "HIS=" enables the history. Any other value never clears the flag.
            if (l.size() > 4 && l[4] == '1') o.HistEnabled = true;
        } else if (StartsWith(l, "OSV=")) {
            SubVariables(value("OSV="));
        }
    }

    // The record is found by address, since names may repeat. cur_ would dangle after Remove, so
    // it is cleared.
    void Drop() {
        for (int i = 0; i < ws_.Objects.Count(); ++i)
            if (&ws_.Objects[i] == cur_) {
                ws_.Objects.Remove(i);
                break;
            }
        cur_ = nullptr;
        curName_.clear();
    }

    // Looks for tags "1Z:" to "31Z:" in order, each in the text after the previous one, and stops
    // at the first tag missing. For example, "1Z:off;2Z:on;" gives "off;on;". Only 2048 bytes
    // after each tag are kept, so a tag beyond that is not found.
    static void States(TObj& o, std::string_view list) {
        std::string_view rest = list;
        for (int n = 1; n <= 31; ++n) {
            std::string tag = std::to_string(n) + "Z:";
            size_t p = rest.find(tag);
            if (p == std::string_view::npos) break;
            rest = rest.substr(p + tag.size());
            if (rest.size() > 2048) rest = rest.substr(0, 2048);
            o.States += std::string(FieldOf(rest, 1, ';'));
            o.States += ';';
        }
    }

    // Entries are ';'-separated and end at the first empty one. Within an entry, '&'-field 1 names
    // the sub-variable, appended to the parent's name after '.', field 4 holds the flags and field
    // 5 the value class.
    void SubVariables(std::string_view list) {
        const TObj parent = *cur_;
        for (int e = 1;; ++e) {
            std::string_view entry = FieldOf(list, e, ';');
            if (entry.empty()) break;
            int flags;
            if (!TryStrToInt(FieldOf(entry, 4, '&'), flags)) flags = 0;
            // Flags 6 (binary 110) create a sub-variable, while 5 (101) does not; a missing or bad
            // field counts as 0.
            if (!(flags & 2)) continue;
            std::string_view field1 = FieldOf(entry, 1, '&');
            auto sub = std::make_unique<TObj>(parent.Name + "." + AnsiUpperCase(field1));
            sub->Descr = std::string(field1) + " " + parent.Descr;
            sub->Kind = ObjKind::Numeric;
            sub->DataClass = 0;
            sub->TypeText = "VAR";
            // A field 5 that does not convert throws out of the loop. The entries before it stay
            // added, and Line reports the error.
            sub->ValueClass = StrToInt(FieldOf(entry, 5, '&'));
            sub->HistEnabled = true;
            // Value classes 51 and 53 get fixed ranges, and 51 also one decimal and a range chosen
            // by the parent's data class. Any other class keeps TObj's 0 to 100.
            if (sub->ValueClass == 51) {
                sub->Decimals = 1;
                bool heating = parent.DataClass == 10010 || parent.DataClass == 10020;
                sub->MinVal = heating ? 6.0 : -10.0;
                sub->MaxVal = heating ? 30.0 : 50.0;
            } else if (sub->ValueClass == 53) {
                sub->MinVal = 15.0;
                sub->MaxVal = 90.0;
            }
            ws_.Objects.Add(std::move(sub));
        }
    }

    Workspace& ws_;
    Prompter& prompter_;
    TObj* cur_ = nullptr;
    std::string curName_;
};

}  // namespace

// Key 0 returns the line as it stands, not even reversed. Otherwise a byte is XORed only when both
// it and the result are at least 32, so control bytes never appear or vanish. The line is then
// reversed; for example, key 1 turns "AB" into "C@".
std::string DescrambleLine(std::string_view line, int key) {
    std::string out(line);
    if (key == 0) return out;
    for (char& c : out) {
        unsigned char b = static_cast<unsigned char>(c);
        unsigned char x = static_cast<unsigned char>(b ^ key);
        if (b >= 32 && x >= 32) c = static_cast<char>(x);
    }
    std::reverse(out.begin(), out.end());
    return out;
}

std::string ScrambleLine(std::string_view plain, int key) {
    // Each byte's change undoes itself and reversing twice is the identity.
    return DescrambleLine(plain, key);
}

// The open checks come before Clear, so an unreadable file leaves ws.Objects as it was. After that
// the result is 1, even for a file with no objects.
int ReadProjectFile(Workspace& ws, const std::string& path, Prompter& prompter,
                    int fallbackOffset) {
    std::ifstream in(ToFsPath(path), std::ios::binary);
    if (!in || !FileExists(path)) return kCannotOpen;
    std::vector<std::string> lines = ReadLines(in);
    ws.Objects.Clear();
    Reader reader(ws, prompter);
    bool scrambled = false;
    int key = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        if (line.empty()) continue;
        if (StartsWith(line, kMarker)) {
            scrambled = true;
            // The marker is tested on the raw line, so a later marker picks a new key for the
            // lines after it.
            key = FindKey(lines, i, fallbackOffset);
            continue;  // the marker itself is no line of the file's content
        }
        if (scrambled) line = DescrambleLine(line, key);
        reader.Line(line);
    }
    return 1;
}

}  // namespace chartlog
