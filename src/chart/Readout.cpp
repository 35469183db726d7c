#include "chart/Readout.h"

#include <algorithm>
#include <cmath>

#include "chart/ValueMapping.h"
#include "model/Texts.h"
#include "model/ValueAt.h"
#include "model/Workspace.h"
#include "platform/Convert.h"

namespace chartlog {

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
        r.Lines = RowValues(ws, index, objs, r.Moment, x, box.Width);
    return r;
}

std::vector<ReadoutLine> RowValues(const Workspace& ws, const ValueIndex& index,
                                   const ShowObjects& objs, TDateTime t, int x, int boxWidth) {
    std::vector<ReadoutLine> lines;
    for (const TShowObject& o : objs) {
        if (o.ObjIdx < 0) break;
        int k = index.LastAtOrBefore(o.ObjIdx, t);
        double value = k < 0 ? 0 : ws.Table[k].Value;
        // A pulse object (a bell, a push button) logs only its pulses, and
        // the chart shows each for its pulse time only, at least one pixel
        // column wide: the readout says what that column shows.
        if (o.ObjIdx < ws.HistObjs.Count()) {
            const THistObj& u = ws.HistObjs[o.ObjIdx];
            if (u.Kind != ObjKind::Numeric && u.MaxVal <= 2 && (u.Bi & 1) && u.Allv > 0) {
                const double pulse = static_cast<double>(u.Allv) * ws.AllvUnitSecs / kSecondsPerDay;
                if (x >= ws.TimeAxisLeft && boxWidth > ws.TimeAxisLeft) {
                    const double column =
                        (ws.ViewEnd - ws.ViewStart) / (boxWidth - ws.TimeAxisLeft);
                    const int last =
                        index.LastAtOrBefore(o.ObjIdx, XToTime(ws, boxWidth, x) + column / 2);
                    if (last >= 0) {
                        const TDateTime on = ws.Table[last].Time;
                        const int x0 = TimeToX(ws, boxWidth, on);
                        const int x1 = std::max(x0 + 1, TimeToX(ws, boxWidth, on + pulse));
                        if (ws.Table[last].Value > 0 && x0 <= x && x < x1) {
                            k = last;
                            value = ws.Table[last].Value;
                        } else if (k >= 0 && value > 0) {
                            value = 0;
                        }
                    }
                } else if (k >= 0 && value > 0 && t >= ws.Table[k].Time + pulse) {
                    value = 0;
                }
            }
        }
        lines.push_back({o.Descr, k < 0 ? std::string(text::NoValue)
                                        : EntryValueText(o, value, ws.FmtSettings)});
    }
    return lines;
}

}  // namespace chartlog
