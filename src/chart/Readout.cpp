#include "chart/Readout.h"

#include <cmath>

#include "model/ValueAt.h"
#include "model/Workspace.h"
#include "platform/Convert.h"

namespace chartlog {

// U+2013 in Windows-1252.
const char* const kNoValueText = "\x96";

namespace {

constexpr long long kSecondsPerDayInt = 86400;

// A whole number of seconds since the epoch as the readers build times
// (date plus time of day), so an entry at the same second compares equal.
TDateTime FromSeconds(long long seconds) {
    const long long day = seconds / kSecondsPerDayInt;
    const long long s = seconds % kSecondsPerDayInt;
    return static_cast<TDateTime>(day) + EncodeTime(static_cast<int>(s / 3600),
                                                    static_cast<int>(s / 60 % 60),
                                                    static_cast<int>(s % 60));
}

// The user's time without its seconds: the long time with the second
// separator and the seconds taken out (a 12-hour designator stays).
std::string TimeToMinuteStr(TDateTime t, const FormatSettings& fs) {
    std::string text = TimeToStr(t, fs);
    const size_t first = text.find(fs.TimeSeparator);
    const size_t second =
        first == std::string::npos ? first : text.find(fs.TimeSeparator, first + 1);
    if (second != std::string::npos) text.erase(second, 3);
    return text;
}

}  // namespace

TDateTime XToTime(const Workspace& ws, int boxWidth, int x) {
    const double width = boxWidth - ws.TimeAxisLeft;
    if (!(width > 0)) return ws.ViewStart;
    return ws.ViewStart + (x - ws.TimeAxisLeft) * (ws.ViewEnd - ws.ViewStart) / width;
}

TDateTime ReadoutMoment(const Workspace& ws, int boxWidth, int x) {
    const TDateTime t = XToTime(ws, boxWidth, x);
    if (!(t > 0 && t < 3e6)) return t;  // no calendar day: shown as it is
    const long long unit = ws.HourZoom == 0 ? 60 : 1;
    const auto units = std::llround(t * kSecondsPerDayInt / static_cast<double>(unit));
    return FromSeconds(units * unit);
}

Readout ReadoutAt(const Workspace& ws, PaintBox box, const ValueIndex& index, int x, int y) {
    Readout r;
    if (x < ws.TimeAxisLeft || x >= box.Width || y < 0 || y >= box.Height) return r;
    r.Shown = true;
    r.X = x;
    r.Moment = ReadoutMoment(ws, box.Width, x);
    const FormatSettings& fs = ws.FmtSettings;
    r.MomentText = DateToStr(r.Moment, fs) + " " +
                   (ws.HourZoom == 0 ? TimeToMinuteStr(r.Moment, fs) : TimeToStr(r.Moment, fs));
    ShowObjects objs;
    if (y >= ws.HeaderHeight && RowClickObjects(ws, y, objs))
        r.Lines = RowValues(ws, index, objs, r.Moment);
    return r;
}

std::vector<ReadoutLine> RowValues(const Workspace& ws, const ValueIndex& index,
                                   const ShowObjects& objs, TDateTime t) {
    std::vector<ReadoutLine> lines;
    for (const TShowObject& o : objs) {
        if (o.ObjIdx < 0) break;
        const int k = index.LastAtOrBefore(o.ObjIdx, t);
        lines.push_back({o.Descr, k < 0 ? std::string(kNoValueText)
                                        : EntryValueText(o, ws.Table[k].Value, ws.FmtSettings)});
    }
    return lines;
}

}  // namespace chartlog
