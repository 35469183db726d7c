#include "chart/RowLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "chart/ValueMapping.h"
#include "model/Workspace.h"
#include "platform/Canvas.h"
#include "platform/Convert.h"

namespace chartlog {

namespace {

// At most this many scale lines per row: more lines than a row has pixels
// only repaint the same pixels, and a step far below the float resolution
// of the range would never end.
constexpr int kMaxScaleLines = 4096;
constexpr int kFarOffset = 1 << 28;

// Whole pixels of a scale line's offset; far outside for a range that has
// no usable pixel step.
int PixelOffset(float f) {
    const float r = std::trunc(f + 0.5f);
    if (!(r > -kFarOffset && r < kFarOffset)) return kFarOffset;
    return static_cast<int>(r);
}

std::string NumberText(double v, const THistObj& o, const Workspace& ws) {
    return FloatToStrFixed(v, 5, o.Decimals, ws.FmtSettings);
}

}  // namespace

void SetLabelColumn(Workspace& ws, Canvas& c, int boxWidth) {
    const TFont font = c.Font;
    c.Font = ws.ChartFont;
    const int base = c.TextWidth("99.99.9999xxxx");
    c.Font = ws.DesFont;
    // Every label, drawn from x 5, ends at least 5 pixels before the time
    // area. (Widening only for a description wider than the column so far,
    // as reading a view does, let the widest one touch the axis.)
    int widest = 0;
    for (int i = 0; i < ws.HistObjs.Count(); ++i) {
        const THistObj& o = ws.HistObjs[i];
        if (o.MainObj.empty()) widest = std::max(widest, c.TextWidth(o.Descr));
    }
    c.Font = font;
    ws.TimeAxisLeft = std::min(std::max(base, widest + 10), std::max(base, boxWidth / 3));
}

std::string FitLabel(Canvas& c, const std::string& text, int room) {
    if (c.TextWidth(text) <= room) return text;
    // The longest beginning that fits with the ellipsis.
    size_t lo = 0, hi = text.size();
    while (lo < hi) {
        const size_t mid = (lo + hi + 1) / 2;
        if (c.TextWidth(text.substr(0, mid) + "\x85") <= room)
            lo = mid;
        else
            hi = mid - 1;
    }
    while (lo > 0 && text[lo - 1] == ' ') --lo;
    return text.substr(0, lo) + "\x85";
}

void LayoutRowPlaces(const Workspace& ws, ChartLayout& l, Canvas* measure) {
    const int n = ws.HistObjs.Count();
    l.Rows.assign(static_cast<size_t>(n), RowPlace{});
    l.LastIndex = n - 1;
    int y = l.HeaderHeight;
    int m = std::max(ws.TopRow, 0);
    while (m <= l.LastIndex) {
        const THistObj& o = ws.HistObjs[m];
        RowPlace& place = l.Rows[static_cast<size_t>(m)];
        if (o.MainObj.empty()) {
            place.Own = true;
            place.Top = y;
            y += RowHeight(o);
            if (measure && o.Kind == ObjKind::Numeric) {
                const TFont font = measure->Font;
                measure->Font = ws.SkalaFont;
                measure->Font.Size = o.SkalaFontSize;
                place.SkalaLabelWidth = measure->TextWidth("99.99");
                measure->Font = font;
            }
        }
        y += 1;
        // Rows of negative height climb; far above the box nothing more
        // can show.
        if (y > l.Box.Height || y < -kFarOffset) break;
        ++m;
    }
    l.BottomRow = std::min(m, l.LastIndex);
}

void DrawRows(PaintContext& ctx, const ChartLayout& l) {
    const Workspace& ws = ctx.Ws;
    Canvas& c = ctx.C;
    c.Font = ws.DesFont;
    const int th = c.TextHeight("W");
    for (size_t m = 0; m < l.Rows.size(); ++m) {
        if (!l.Rows[m].Own) continue;
        const THistObj& o = ws.HistObjs[static_cast<int>(m)];
        const int y = l.Rows[m].Top + RowHeight(o);
        const int ty = y - RowHeight(o) / 2 - th / 2;
        c.TextOut(5, ty, FitLabel(c, o.Descr, l.TimeAxisLeft - 10));
        c.MoveTo(0, y);
        c.LineTo(l.Box.Width, y);
        if (o.Kind == ObjKind::Numeric) DrawValueScale(ctx, l, o, y, ty, th);
    }
}

int HeightOfAllRows(const Workspace& ws, int limit) {
    const int line = ws.LineHeight;
    long long y = 4LL * line + 2LL * (line / 2);
    for (int m = std::max(ws.TopRow, 0); m < ws.HistObjs.Count() && y <= limit; ++m) {
        const THistObj& o = ws.HistObjs[m];
        if (o.MainObj.empty()) y += RowHeight(o);
        y += 1;
    }
    return static_cast<int>(std::clamp<long long>(y, 1, limit));
}

void DrawValueScale(PaintContext& ctx, const ChartLayout& l, const THistObj& o, int y, int ty,
                    int th) {
    const Workspace& ws = ctx.Ws;
    Canvas& c = ctx.C;
    c.Font = ws.SkalaFont;
    c.Font.Size = o.SkalaFontSize;
    // The scale labels are placed and kept apart by their own height: with
    // the row label's (th) a larger scale font ran its labels into each
    // other.
    const int sh = c.TextHeight("W");
    const std::string tmax = NumberText(o.CurMaxVal, o, ws);
    const std::string tmin = NumberText(o.CurMinVal, o, ws);
    int wl = c.TextWidth(tmax) + 4;
    if (c.TextWidth(tmin) > wl)
        wl = c.TextWidth(tmin) + 4;
    else
        wl += 4;
    const int lx = l.TimeAxisLeft - wl;
    c.TextOut(lx, y - RowHeight(o), tmax);
    c.TextOut(lx, y - sh, tmin);

    // An empty value range has no pixel step: no scale lines.
    if (o.SkalaUnit > 0 && o.CurMaxVal != o.CurMinVal) {
        c.Pen.Style = PenStyle::Dot;
        const float unit = static_cast<float>(o.SkalaUnit);
        const double k = std::trunc((o.CurMinVal + o.SkalaUnit) / o.SkalaUnit);
        float v = std::trunc(static_cast<float>(k) * unit);
        const float p =
            static_cast<float>(RowHeight(o)) / static_cast<float>(o.CurMaxVal - o.CurMinVal) * unit;
        float f = p / unit * (v - static_cast<float>(o.CurMinVal));
        int fp = PixelOffset(f);
        // A line on the pixel row of the line before it, with no label drawn
        // in between, changes no pixel; the plain walk draws it all the same.
        const bool everyCall = ctx.Walk == WalkMode::Plain;
        bool repeat = false;
        // Labels climb with the values; each one keeps clear of the one
        // below it.
        int below = y;
        for (int lines = 0; v < o.CurMaxVal && lines < kMaxScaleLines; ++lines) {
            if (everyCall || !repeat) {
                c.MoveTo(l.TimeAxisLeft, y - fp);
                c.LineTo(l.Box.Width, y - fp);
            }
            repeat = true;
            const int ly = y - fp - sh / 2;
            if (1.5 * sh < f && f < RowHeight(o) - 1.5 * sh && (ly - ty > th || ty - ly > sh) &&
                ly + sh <= below + 2) {
                c.TextOut(lx, ly, NumberText(v, o, ws));
                below = ly;
                repeat = false;
            }
            const int drawnAt = fp;
            v = v + unit;
            f = f + p;
            fp = PixelOffset(f);
            if (fp != drawnAt) repeat = false;
        }
        c.Pen.Style = PenStyle::Solid;
    }
    c.Font = ws.DesFont;
}

}  // namespace chartlog
