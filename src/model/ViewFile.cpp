/*
 * Reads and writes the line-based view file. LoadViewFile reads the whole file into memory, clears
 * the current view and passes each LF- or CRLF-terminated line to a ViewReader. The reader routes
 * key lines either to the object of the current "@OBJ=" section or to the header fonts.
 * ViewFileText produces exactly the text a save would write. SaveViewFile writes that text and
 * keeps it in ws.SavedView, so MarkViewSaved and ViewUnsaved compare whole texts instead of
 * tracking a flag.
 */
#include "model/ViewFile.h"

#include <charconv>
#include <fstream>
#include <iterator>

#include "model/HistoryReader.h"
#include "model/Texts.h"
#include "platform/Ansi.h"
#include "platform/Convert.h"
#include "platform/Files.h"

namespace chartlog {

namespace {

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}

// Only the first character counts, so "ab" reads as 'a'. An empty value throws ConvertError, which
// LoadViewFile turns into a ViewFileError carrying the line number.
char CharValue(std::string_view value) {
    if (value.empty()) throw ConvertError(text::RangeCheckError);
    return value[0];
}

// A non-empty curName_ means the reader is inside an object section, and cur_ points to that
// object after it was handed to HistObjs. value_ views into the loaded buffer and is valid only
// for the current line. canvasFont_ starts as ChartFont and follows DesFont once MFS= is read.
class ViewReader {
public:
    ViewReader(Workspace& ws, const ViewFileHooks& hooks)
        : ws_(ws), hooks_(hooks), canvasFont_(ws.ChartFont) {}

    void Line(std::string_view l) {
        // Lines shorter than two characters, empty ones included, are skipped.
        if (l.size() < 2) return;
        if (l[0] == '@') {
            if (StartsWith(l, "@SPG=")) {
                ws_.SPGFileEd = AnsiToUtf8(l.substr(5));
                if (hooks_.ReadProject) hooks_.ReadProject(ws_.SPGFileEd);
            } else if (StartsWith(l, "@OBJ=")) {
                curName_ = std::string(l.substr(5));
                auto obj = std::make_unique<THistObj>(curName_);
                cur_ = obj.get();
                ws_.HistObjs.Add(std::move(obj));
            } else if (StartsWith(l, "@HIST=")) {
                ws_.HistFileEd = AnsiToUtf8(l.substr(6));
            } else {
                // Any other '@' line, such as the "@E" the writer puts after the objects, ends the
                // object section, so the lines after it go to the header.
                curName_.clear();
                cur_ = nullptr;
            }
            return;
        }
        if (!curName_.empty())
            ObjectLine(l);
        else
            HeaderLine(l);
    }

private:
    void ObjectLine(std::string_view l) {
        THistObj& o = *cur_;
        const FormatSettings& fs = ws_.FmtSettings;
        auto is = [&](std::string_view key) {
            if (!StartsWith(l, key)) return false;
            value_ = l.substr(key.size());
            return true;
        };
        if (is("DES=")) {
            o.Descr = std::string(value_);
            if (hooks_.TextWidth) {
                int w = hooks_.TextWidth(canvasFont_, o.Descr);
                if (w > ws_.TimeAxisLeft) ws_.TimeAxisLeft = w + 10;
            }
        } else if (is("T=")) {
            o.TypeText = std::string(value_);
        } else if (is("SF=")) {
            o.DrawType = DrawStyle{CharValue(value_)};
        } else if (is("A=")) {
            o.Kind = ObjKind{CharValue(value_)};
        } else if (is("D=")) {
            o.DataClass = StrToInt(value_);
        } else if (is("F=")) {
            o.Decimals = StrToInt(value_);
        } else if (is("V=")) {
            o.ValueClass = StrToInt(value_);
            // The draw-type rule runs when V= is read, so it sees only the SF=, A= and D= that
            // came earlier in the object. The writer puts those before V=.
            ApplyDrawTypeRule(o);
        } else if (is("S=")) {
            o.SkalaUnit = ReadFloat(value_, fs);
        } else if (is("MI=")) {
            o.MinVal = ReadFloat(value_, fs);
        } else if (is("MA=")) {
            o.MaxVal = ReadFloat(value_, fs);
        } else if (is("FS=")) {
            o.SkalaFontSize = StrToInt(value_);
        } else if (is("CMI=")) {
            o.CurMinVal = ReadFloat(value_, fs);
        } else if (is("CMA=")) {
            o.CurMaxVal = ReadFloat(value_, fs);
        } else if (is("H=")) {
            o.Height = StrToInt(value_);
        } else if (is("C=")) {
            o.Color = StrToInt(value_);
        } else if (is("CS=")) {
            o.Colors = std::string(value_);
        } else if (is("P=")) {
            o.PenWidth = StrToInt(value_);
        } else if (is("MO=")) {
            o.MainObj = std::string(value_);
        } else if (is("BI=")) {
            o.Bi = StrToInt(value_);
        } else if (is("AV=")) {
            // The value is read as a real and truncated, so "12.9" gives 12.
            o.Allv = TruncToInt(ReadFloat(value_, fs));
        } else if (is("ST=")) {
            o.States = std::string(value_);
        } else if (is("SY=")) {
            o.ShowOption = StrToInt(value_);
        }
    }

    // Each recognised font key calls FontsChanged, so eight font lines call it eight times.
    // Unknown lines change nothing.
    void HeaderLine(std::string_view l) {
        auto is = [&](std::string_view key) {
            if (!StartsWith(l, key)) return false;
            value_ = l.substr(key.size());
            return true;
        };
        bool fonts = true;
        if (is("MFN=")) {
            ws_.DesFont.Name = std::string(value_);
        } else if (is("MFS=")) {
            ws_.DesFont.Size = StrToInt(value_);
            // From here on, descriptions are measured in the label font. DES= lines read earlier
            // were measured in the chart font.
            canvasFont_ = ws_.DesFont;
        } else if (is("MFT=")) {
            // Only the low 8 bits are kept, so 511 becomes 255.
            ws_.DesFont.Style = static_cast<std::uint8_t>(StrToInt(value_) & 0xFF);
        } else if (is("MFC=")) {
            ws_.DesFont.Color = StrToInt(value_);
        } else if (is("SFN=")) {
            ws_.SkalaFont.Name = std::string(value_);
        } else if (is("SFS=")) {
            ws_.SkalaFont.Size = StrToInt(value_);
        } else if (is("SFT=")) {
            ws_.SkalaFont.Style = static_cast<std::uint8_t>(StrToInt(value_) & 0xFF);
        } else if (is("SFC=")) {
            ws_.SkalaFont.Color = StrToInt(value_);
        } else {
            fonts = false;
        }
        if (fonts && hooks_.FontsChanged) hooks_.FontsChanged();
    }

    Workspace& ws_;
    const ViewFileHooks& hooks_;
    TFont canvasFont_;
    std::string curName_;
    THistObj* cur_ = nullptr;
    std::string_view value_;
};

void AppendReal(std::string& out, double v) {
    char buf[400];
    // std::to_chars ignores the locale and writes fixed notation with six decimals, so 2.5 becomes
    // "2.500000". If the conversion fails, nothing is appended.
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6);
    out.append(buf, r.ec == std::errc() ? r.ptr : buf);
}

}  // namespace

void ApplyDrawTypeRule(THistObj& o) {
    // A draw type already read from SF= is kept.
    if (o.DrawType != DrawStyle::Blank) return;
    if (o.DataClass == 1200) {
        o.DrawType = DrawStyle::BlockBelow;
    } else if (o.DataClass == 1300) {
        o.DrawType = DrawStyle::BlockAbove;
    } else if (o.Kind == ObjKind::Numeric) {
        o.DrawType =
            o.DataClass == 10010 || o.ValueClass == 180 ? DrawStyle::ValueLine : DrawStyle::Linear;
    }
    // Kinds that no rule covers, for example a State object with DataClass 5, end as Fallback.
    if (o.DrawType == DrawStyle::Blank) o.DrawType = DrawStyle::Fallback;
}

void ClearView(Workspace& ws) {
    // CurHistObj is cleared before the list so it never refers to a destroyed record.
    ws.CurHistObj = nullptr;
    ws.HistObjs.Clear();
}

int LoadViewFile(Workspace& ws, const std::string& path, const ViewFileHooks& hooks) {
    std::ifstream in(ToFsPath(path), std::ios::binary);
    // This check comes before anything changes, so an unreadable file leaves the view as it was.
    if (!in || !FileExists(path)) return kCannotOpen;
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    if (!ws.HistObjs.Empty()) ClearView(ws);
    ViewReader reader(ws, hooks);
    size_t p = 0;
    long line = 0;
    // Only text that ends in a line feed is read, and anything after the last one is ignored.
    for (size_t lf; (lf = all.find('\n', p)) != std::string::npos; p = lf + 1) {
        size_t e = lf;
        if (e > p && all[e - 1] == '\r') --e;
        ++line;
        try {
            reader.Line(std::string_view(all).substr(p, e - p));
        } catch (const ViewFileError&) {
            throw;
        } catch (const ConvertError& error) {
            throw ViewFileError(error.what(), line);
        }
    }
    // The text just read becomes the baseline, so ViewUnsaved is false right after a load when
    // both paths convert.
    MarkViewSaved(ws);
    if (hooks.ViewLoaded) hooks.ViewLoaded();
    return 1;
}

std::optional<std::string> ViewFileText(const Workspace& ws, std::string* unstorable) {
    std::string spg, hist;
    // The SPG path is tried first, and the first path that has no Windows-1252 form is the one
    // reported.
    const std::string* bad = !TryUtf8ToAnsi(ws.SPGFileEd, spg)     ? &ws.SPGFileEd
                             : !TryUtf8ToAnsi(ws.HistFileEd, hist) ? &ws.HistFileEd
                                                                   : nullptr;
    if (bad) {
        if (unstorable) *unstorable = *bad;
        return std::nullopt;
    }
    std::string out;
    // Every line ends in CR LF, which the reader strips.
    auto text = [&](const char* key, const std::string& v) { out += key, out += v, out += "\r\n"; };
    auto integer = [&](const char* key, long long v) { text(key, std::to_string(v)); };
    auto real = [&](const char* key, double v) {
        out += key;
        AppendReal(out, v);
        out += "\r\n";
    };
    auto character = [&](const char* key, char c) { text(key, std::string(1, c)); };

    text("@SPG=", spg);
    text("MFN=", ws.DesFont.Name);
    integer("MFS=", ws.DesFont.Size);
    integer("MFT=", ws.DesFont.Style);
    integer("MFC=", ws.DesFont.Color);
    text("SFN=", ws.SkalaFont.Name);
    integer("SFS=", ws.SkalaFont.Size);
    integer("SFT=", ws.SkalaFont.Style);
    integer("SFC=", ws.SkalaFont.Color);
    for (const auto& p : ws.HistObjs) {
        const THistObj& o = *p;
        text("@OBJ=", o.Name);
        text("DES=", o.Descr);
        text("T=", o.TypeText);
        // A Blank draw type is not written, so the reader's ApplyDrawTypeRule fills it in again at
        // V=.
        if (o.DrawType != DrawStyle::Blank) character("SF=", Letter(o.DrawType));
        character("A=", Letter(o.Kind));
        integer("D=", o.DataClass);
        integer("F=", o.Decimals);
        integer("V=", o.ValueClass);
        real("S=", o.SkalaUnit);
        integer("FS=", o.SkalaFontSize);
        real("MI=", o.MinVal);
        real("MA=", o.MaxVal);
        real("CMI=", o.CurMinVal);
        real("CMA=", o.CurMaxVal);
        integer("C=", o.Color);
        text("CS=", o.Colors);
        integer("P=", o.PenWidth);
        integer("H=", o.Height);
        text("ST=", o.States);
        integer("BI=", o.Bi);
        integer("SY=", o.ShowOption);
        integer("AV=", o.Allv);
        if (!o.MainObj.empty()) text("MO=", o.MainObj);
    }
    // "@E" closes the last object section before the "@HIST=" line.
    text("@E", "");
    text("@HIST=", hist);
    return out;
}

ViewSaveResult SaveViewFile(Workspace& ws, const std::string& path) {
    std::string unstorable;
    std::optional<std::string> out = ViewFileText(ws, &unstorable);
    if (!out) return {false, unstorable};
    // A failed write returns an empty Unstorable, which tells it apart from a path that cannot be
    // encoded.
    if (!AtomicWriteFile(path, *out)) return {};
    // The written text becomes the baseline, which is why a change that is later undone shows as
    // no change.
    ws.SavedView = std::move(*out);
    ws.ViewChanged = false;
    ws.ReloadNeeded = false;
    return {true, {}};
}

void MarkViewSaved(Workspace& ws) {
    // When a path cannot be converted, the baseline becomes empty, and ViewUnsaved then reports
    // unsaved.
    ws.SavedView = ViewFileText(ws).value_or(std::string());
}

bool ViewUnsaved(const Workspace& ws) {
    const std::optional<std::string> now = ViewFileText(ws);
    // Both a missing text and an empty baseline count as unsaved, so nothing is lost silently.
    return !now || ws.SavedView.empty() || *now != ws.SavedView;
}

}  // namespace chartlog
