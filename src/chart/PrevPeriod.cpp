#include "chart/PrevPeriod.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

#include "chart/TimeWindow.h"
#include "chart/ValueMapping.h"
#include "chart/ValuePainter.h"
#include "model/ValueAt.h"
#include "model/Workspace.h"
#include "platform/Canvas.h"

namespace chartlog {

namespace {

// The canvas state a drawing of the previous period leaves as it found it,
// so the current values are drawn exactly as without it.
class KeepCanvas {
public:
    explicit KeepCanvas(Canvas& c) : c_(c), pen_(c.Pen), brush_(c.BrushColor) {}
    ~KeepCanvas() {
        c_.Pen = pen_;
        c_.BrushColor = brush_;
    }
    KeepCanvas(const KeepCanvas&) = delete;
    KeepCanvas& operator=(const KeepCanvas&) = delete;

private:
    Canvas& c_;
    TPen pen_;
    TColor brush_;
};

// A thin line through points of rising x with as few calls as keep its
// look: everything in one pixel column becomes one vertical piece, so a
// period of many entries costs calls by its width, not its entries. A step
// line holds each value until the next point (horizontal, then vertical);
// else the points are joined straight.
class ThinPath {
public:
    ThinPath(Canvas& c, bool steps) : c_(c), steps_(steps) {}
    ~ThinPath() { End(); }
    ThinPath(const ThinPath&) = delete;
    ThinPath& operator=(const ThinPath&) = delete;

    bool On() const { return on_; }

    void Start(int x, int y) {
        End();
        on_ = true;
        x_ = x;
        y_ = lo_ = hi_ = y;
    }
    void To(int x, int y) {
        if (!on_) return Start(x, y);
        if (x > x_) {
            FlushColumn();
            const int from = steps_ ? y_ : y;
            c_.MoveTo(x_, y_);
            c_.LineTo(x, from);
            x_ = x;
            lo_ = hi_ = from;
        }
        lo_ = std::min(lo_, y);
        hi_ = std::max(hi_, y);
        y_ = y;
    }
    // The last value held up to x.
    void HoldTo(int x) {
        if (on_ && x > x_) To(x, y_);
    }
    void End() {
        if (!on_) return;
        FlushColumn();
        on_ = false;
    }

private:
    void FlushColumn() {
        if (lo_ < hi_) {
            c_.MoveTo(x_, lo_);
            c_.LineTo(x_, hi_ + 1);
        }
    }

    Canvas& c_;
    bool steps_;
    bool on_ = false;
    int x_ = 0, y_ = 0, lo_ = 0, hi_ = 0;
};

// Strips of rising x in one row: touching strips of one colour become one,
// and a pixel column already coloured takes no later strip, so the calls
// stay bounded by the row's width.
class StripRow {
public:
    StripRow(Canvas& c, int y1, int y2) : c_(c), y1_(y1), y2_(y2) {}
    ~StripRow() { Flush(); }
    StripRow(const StripRow&) = delete;
    StripRow& operator=(const StripRow&) = delete;

    // A strip from x1 up to x2 (left out), at least one column wide.
    void Add(int x1, int x2, TColor color) {
        x2 = std::max(x2, x1 + 1);
        x1 = std::max(x1, pending_ ? x2_ : done_);
        if (x2 <= x1) return;
        if (pending_ && color == color_ && x1 == x2_) {
            x2_ = x2;
            return;
        }
        Flush();
        pending_ = true;
        x1_ = x1;
        x2_ = x2;
        color_ = color;
    }
    void Flush() {
        if (!pending_) return;
        c_.BrushColor = color_;
        c_.Pen.Color = color_;
        c_.Rectangle(x1_, y1_, x2_, y2_);
        done_ = x2_;
        pending_ = false;
    }

private:
    Canvas& c_;
    int y1_, y2_;
    bool pending_ = false;
    int x1_ = 0, x2_ = 0;
    TColor color_ = 0;
    int done_ = -(1 << 30);
};

// The period before the shown one and where it is drawn.
struct PrevWindow {
    TDateTime Shift = 0;
    TDateTime From = 0;  // the previous period's start ...
    TDateTime To = 0;    // ... and end (the shown period's start)
    TDateTime End = 0;   // where its last value stops: To, or the present
};

PrevWindow PrevWindowOf(const PaintContext& ctx, const ChartLayout& l) {
    PrevWindow w;
    w.Shift = PrevPeriodShift(l);
    w.From = l.ViewStart - w.Shift;
    w.To = l.ViewStart;
    w.End = std::min(w.To, ctx.Now);
    return w;
}

bool HasValue(double v) {
    return v > kNoValue;
}

// The entries of one object in the previous period: the one that holds at
// its start (if any), then those after it up to its end (left out).
struct PrevEntries {
    const THistEntry* Carried = nullptr;
    std::vector<const THistEntry*> In;
    const THistEntry* After = nullptr;  // the first one from the end on
};

PrevEntries EntriesOf(const Workspace& ws, const ValueIndex& index, int obj, const PrevWindow& w) {
    PrevEntries e;
    const std::span<const std::int32_t> all = index.Entries(obj);
    const THistEntry* table = ws.Table.Data();
    auto timeOf = [table](std::int32_t k) { return table[k].Time; };
    const auto first = std::upper_bound(all.begin(), all.end(), w.From,
                                        [&](TDateTime t, std::int32_t k) { return t < timeOf(k); });
    const auto last = std::lower_bound(first, all.end(), w.To,
                                       [&](std::int32_t k, TDateTime t) { return timeOf(k) < t; });
    if (first != all.begin()) e.Carried = &table[*(first - 1)];
    e.In.reserve(static_cast<size_t>(last - first));
    for (auto k = first; k != last; ++k) e.In.push_back(&table[*k]);
    if (last != all.end()) e.After = &table[*last];
    return e;
}

// The value of the straight line from a to b at t.
double Between(const THistEntry& a, const THistEntry& b, TDateTime t) {
    if (!(b.Time > a.Time) || b.Value == a.Value) return a.Value;
    return a.Value + (b.Value - a.Value) / (b.Time - a.Time) * (t - a.Time);
}

void DrawLine(Canvas& c, const ChartLayout& l, const PrevWindow& w, const PrevEntries& e,
              DrawStyle type, auto&& yOf) {
    auto x = [&](TDateTime t) { return TimeToX(l, t + w.Shift); };
    if (type == DrawStyle::Linear) {
        // Straight from entry to entry, cut at both ends of the period.
        ThinPath path(c, false);
        const THistEntry* before = e.Carried;
        auto point = [&](const THistEntry& p, TDateTime t, double v) {
            if (!HasValue(p.Value)) {
                path.End();
                return;
            }
            if (path.On())
                path.To(x(t), yOf(v));
            else
                path.Start(x(t), yOf(v));
        };
        for (const THistEntry* p : e.In) {
            // The line from the entry before the period, cut at its start.
            if (before == e.Carried && before && HasValue(before->Value) && HasValue(p->Value))
                point(*before, w.From, Between(*before, *p, w.From));
            point(*p, p->Time, p->Value);
            before = p;
        }
        if (before && e.After && HasValue(before->Value) && HasValue(e.After->Value)) {
            if (!path.On()) point(*before, w.From, Between(*before, *e.After, w.From));
            point(*e.After, w.To, Between(*before, *e.After, w.To));
        }
        return;
    }
    // A step line: each value holds until the next entry; the last one up
    // to the end of the period or the present.
    ThinPath path(c, true);
    TDateTime lastTime = w.From;
    if (e.Carried && HasValue(e.Carried->Value)) path.Start(x(w.From), yOf(e.Carried->Value));
    for (const THistEntry* p : e.In) {
        lastTime = p->Time;
        if (!HasValue(p->Value)) {
            path.HoldTo(x(p->Time));
            path.End();
        } else {
            path.To(x(p->Time), yOf(p->Value));
        }
    }
    if (w.End > lastTime) path.HoldTo(x(w.End));
}

}  // namespace

TDateTime PrevPeriodShift(int hourZoom, TDateTime viewStart, TDateTime viewEnd) {
    if (hourZoom != 0) return std::max(HoursShown(hourZoom), 1) / 24.0;
    return std::max(WholeDays(viewEnd) - WholeDays(viewStart) + 1, 1);
}

TDateTime PrevPeriodShift(const ChartLayout& l) {
    return PrevPeriodShift(l.HourZoom, l.ViewStart, l.ViewEnd);
}

TDateTime PrevPeriodShift(const Workspace& ws) {
    return PrevPeriodShift(ws.HourZoom, ws.ViewStart, ws.ViewEnd);
}

TColor LighterTint(TColor c) {
    if (IsSystemColor(c)) return clSilver;
    auto half = [](int v) { return v + (255 - v) / 2; };
    return RGB(half(RedOf(c)), half(GreenOf(c)), half(BlueOf(c)));
}

void DrawPrevPeriodLines(PaintContext& ctx, const ChartLayout& l, const ValueIndex& index) {
    const Workspace& ws = ctx.Ws;
    Canvas& c = ctx.C;
    if (!ws.Table.Exists()) return;
    const KeepCanvas keep(c);
    const PrevWindow w = PrevWindowOf(ctx, l);
    for (int i = 0; i < ws.HistObjs.Count(); ++i) {
        const THistObj& u = ws.HistObjs[i];
        if (u.Kind != ObjKind::Numeric) continue;
        const DrawStyle type = u.DrawType;
        // Numeric objects of the other draw types draw no values.
        if (type != DrawStyle::Linear && type != DrawStyle::ValueLine &&
            type != DrawStyle::BlockBelow && type != DrawStyle::BlockAbove)
            continue;
        const int row = ws.DrawingRow(i);
        const int top = l.Rows[static_cast<size_t>(row)].Top;
        if (top < 0) continue;
        const THistObj& r = ws.HistObjs[row];
        const RowScale scale(r, top);
        // A block's edge: the top of a standing block, the bottom of a
        // hanging one.
        auto yOf = [&](double v) {
            return type == DrawStyle::BlockAbove ? 2 * top + RowHeight(r) - scale.Y(std::trunc(v))
                                                 : scale.Y(v);
        };
        c.Pen = TPen{LighterTint(u.Color), 1, PenStyle::Solid};
        DrawLine(c, l, w, EntriesOf(ws, index, i, w), type, yOf);
    }
}

void DrawPrevPeriodStrips(PaintContext& ctx, const ChartLayout& l, const ValueIndex& index) {
    const Workspace& ws = ctx.Ws;
    Canvas& c = ctx.C;
    if (!ws.Table.Exists()) return;
    const KeepCanvas keep(c);
    const PrevWindow w = PrevWindowOf(ctx, l);
    c.Pen.Width = 1;
    c.Pen.Style = PenStyle::Solid;
    auto x = [&](TDateTime t) { return TimeToX(l, t + w.Shift); };
    for (int i = 0; i < ws.HistObjs.Count(); ++i) {
        const THistObj& u = ws.HistObjs[i];
        if (u.Kind != ObjKind::State) continue;
        const int row = ws.DrawingRow(i);
        const int top = l.Rows[static_cast<size_t>(row)].Top;
        const int height = RowHeight(ws.HistObjs[row]);
        // A row too low for a strip beside its bars shows none.
        if (top < 0 || height < 3 * kPrevStripHeight) continue;
        const int bottom = top + height;
        StripRow strips(c, bottom - kPrevStripHeight, bottom);
        const PrevEntries e = EntriesOf(ws, index, i, w);

        if (u.MaxVal <= 2 && (u.Bi & 1) && u.Allv > 0) {
            // A pulse object: each pulse for its pulse time.
            const double pulse = static_cast<double>(u.Allv) * ws.AllvUnitSecs / kSecondsPerDay;
            const TColor color = LighterTint(u.Color);
            for (const THistEntry* p : e.In)
                if (p->Value > 0) strips.Add(x(p->Time), x(std::min(p->Time + pulse, w.To)), color);
            continue;
        }
        // Which states show and in what colour: a two-state object's "on"
        // in its own colour; a multi-state object's states in the colours
        // of its list (states without one show none), or, without a list,
        // every state but 0 in its own colour.
        const std::vector<std::optional<TColor>> colors =
            u.MaxVal > 2 ? ParseStateColors(u.Colors) : std::vector<std::optional<TColor>>{};
        auto colorOf = [&](double state) -> std::optional<TColor> {
            if (!HasValue(state)) return std::nullopt;
            if (colors.empty()) {
                if (state > 0) return LighterTint(u.Color);
                return std::nullopt;
            }
            const double field = std::trunc(state + 1);
            if (!(field >= 1 && field <= static_cast<double>(colors.size()))) return std::nullopt;
            const auto& color = colors[static_cast<size_t>(field) - 1];
            if (!color) return std::nullopt;
            return LighterTint(*color);
        };
        TDateTime since = w.From;
        double state = e.Carried ? e.Carried->Value : kNoValue;
        auto close = [&](TDateTime until) {
            if (until <= since) return;
            if (const auto color = colorOf(state)) strips.Add(x(since), x(until), *color);
        };
        for (const THistEntry* p : e.In) {
            if (p->Value == state) continue;
            close(p->Time);
            since = p->Time;
            state = p->Value;
        }
        close(w.End);
    }
}

}  // namespace chartlog
