#include "chart/ValueDrawing.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "chart/ColumnReducer.h"
#include "chart/ValuePainter.h"
#include "model/Workspace.h"
#include "platform/Canvas.h"

namespace chartlog {

namespace {

// Object index of entry e when it can draw at all in this repaint, else -1.
inline int DrawnObject(const THistEntry& e, const std::vector<char>& drawable) {
    if (e.ObjIdx < 0 || e.Time == 0) return -1;
    const auto i = static_cast<size_t>(e.ObjIdx);
    if (i >= drawable.size() || !drawable[i]) return -1;
    return e.ObjIdx;
}

void WalkAll(const Workspace& ws, ValuePainter& p, const std::vector<char>& drawable) {
    const THistEntry* table = ws.Table.Data();
    for (int k = 0; k < ws.HistCount; ++k) {
        const THistEntry& e = table[k];
        const int i = DrawnObject(e, drawable);
        if (i >= 0) p.Entry(i, e.Time, e.Value);
    }
}

// The running state an object has after the entries [from, to), given the
// state it had before them, found by reading back from `to`: the last value,
// and the time that value began (or the earlier time, when the value only
// went on from before `from`). Stops once every object is settled.
struct Settled {
    bool Changed = false;
    double Value = 0;
    TDateTime Time = 0;
};

std::vector<Settled> SettleBack(const Workspace& ws, ValuePainter& p,
                                const std::vector<char>& drawable, int from, int to) {
    enum Phase : char { kNone, kInRun, kDone };
    std::vector<Settled> out(drawable.size());
    std::vector<char> phase(drawable.size(), kNone);
    int open = static_cast<int>(std::count(drawable.begin(), drawable.end(), 1));
    const THistEntry* table = ws.Table.Data();
    for (int k = to - 1; k >= from && open > 0; --k) {
        const THistEntry& e = table[k];
        const int i = DrawnObject(e, drawable);
        if (i < 0) continue;
        Settled& s = out[static_cast<size_t>(i)];
        char& ph = phase[static_cast<size_t>(i)];
        if (ph == kNone) {
            s = {true, e.Value, e.Time};
            ph = kInRun;
        } else if (ph == kInRun) {
            if (!(e.Value != s.Value)) {
                s.Time = e.Time;
            } else {
                ph = kDone;
                --open;
            }
        }
    }
    // A run reaching back to `from` goes on from the state before it when
    // that state holds the same value: no change, no new time.
    for (size_t i = 0; i < out.size(); ++i) {
        if (phase[i] != kInRun) continue;
        const int obj = static_cast<int>(i);
        if (!(out[i].Value != p.LastValue(obj))) out[i].Time = p.LastTime(obj);
    }
    return out;
}

// The final segments are drawn in list order; the first one that touches
// the brush either sets it or takes what the walk left in it.
bool FinalsTakeTheWalksBrush(const ValuePainter& p, const std::vector<char>& drawable,
                             const std::vector<Settled>& settled) {
    for (size_t i = 0; i < drawable.size(); ++i) {
        if (!drawable[i]) continue;
        const double a = settled[i].Changed ? settled[i].Value : p.LastValue(static_cast<int>(i));
        if (a == kNoValue) continue;
        switch (p.FinalBrushUse(static_cast<int>(i), a)) {
            case ValuePainter::BrushUse::Sets:
                return false;
            case ValuePainter::BrushUse::Takes:
                return true;
            case ValuePainter::BrushUse::None:
                break;
        }
    }
    return false;
}

void Commit(ValuePainter& p, const std::vector<Settled>& settled) {
    for (size_t i = 0; i < settled.size(); ++i) {
        if (settled[i].Changed)
            p.SetRunning(static_cast<int>(i), settled[i].Value, settled[i].Time);
    }
}

// Needs rising times. Before the left edge only the running state is
// settled. From there on every entry is drawn until each object either has
// no entry left or has its last change so far right of the chart that
// nothing it draws can reach the paint box. What follows draws nothing,
// unless an entry holding the no-value marker makes an object draw a lead-in
// again, or a final segment takes the brush colour those entries left: then
// they are walked one by one, keeping the state and the colours.
void WalkSkipping(const Workspace& ws, const ChartLayout& l, ValuePainter& p,
                  const std::vector<char>& drawable) {
    const THistEntry* table = ws.Table.Data();
    const int count = ws.HistCount;
    const int first = static_cast<int>(
        std::lower_bound(table, table + count, l.ViewStart,
                         [](const THistEntry& e, TDateTime t) { return e.Time < t; }) -
        table);
    Commit(p, SettleBack(ws, p, drawable, 0, first));

    // The last entry of every object from the left edge on.
    std::vector<int> last(drawable.size(), -1);
    int open = static_cast<int>(std::count(drawable.begin(), drawable.end(), 1));
    for (int k = count - 1; k >= first && open > 0; --k) {
        const int i = DrawnObject(table[k], drawable);
        if (i >= 0 && last[static_cast<size_t>(i)] < 0) {
            last[static_cast<size_t>(i)] = k;
            --open;
        }
    }

    const int farRight = l.Box.Width + p.WidestPen() + 1;
    // 1: past the right edge; 2: no entry left.
    std::vector<char> gone(drawable.size(), 0);
    int active = 0;
    for (size_t i = 0; i < drawable.size(); ++i) {
        if (!drawable[i]) continue;
        if (last[i] < 0)
            gone[i] = 2;
        else
            ++active;
    }
    bool stopEarly = true;
    int k = first;
    for (; k < count; ++k) {
        if (stopEarly && active == 0) {
            // Nothing visible follows unless a marker or the brush says so.
            bool walkOn = false;
            for (int j = k; j < count && !walkOn; ++j)
                walkOn = table[j].Value == kNoValue && DrawnObject(table[j], drawable) >= 0;
            std::vector<Settled> settled;
            if (!walkOn) {
                settled = SettleBack(ws, p, drawable, k, count);
                walkOn = FinalsTakeTheWalksBrush(p, drawable, settled);
            }
            if (!walkOn) {
                Commit(p, settled);
                return;
            }
            stopEarly = false;
        }
        const THistEntry& e = table[k];
        const int i = DrawnObject(e, drawable);
        if (i < 0) continue;
        char& g = gone[static_cast<size_t>(i)];
        const bool lastOne = k == last[static_cast<size_t>(i)];
        if (g == 1) {
            p.EntryUnseen(i, e.Time, e.Value);
            if (lastOne) {
                g = 2;
            } else if (p.LastValue(i) == kNoValue) {
                g = 0;  // its next entry draws a lead-in
                ++active;
            }
            continue;
        }
        p.Entry(i, e.Time, e.Value);
        if (lastOne) {
            g = 2;
            --active;
        } else if (p.LastTime(i) > l.ViewEnd && p.LastValue(i) != kNoValue &&
                   TimeToX(l, p.LastTime(i)) >= farRight) {
            g = 1;
            --active;
        }
    }
}

}  // namespace

void DrawValues(PaintContext& ctx, const ChartLayout& l) {
    const Workspace& ws = ctx.Ws;
    Canvas& c = ctx.C;
    if (ws.HistCount < 1 || !ws.Table.Exists()) return;
    const TColor brush = c.BrushColor;
    c.Pen.Style = PenStyle::Solid;

    WalkMode mode = ctx.Walk;
    if (mode == WalkMode::Auto) mode = ws.TimesRising ? WalkMode::Skipping : WalkMode::Reduced;
    if (mode == WalkMode::Skipping && !ws.TimesRising) mode = WalkMode::Reduced;

    const int n = ws.HistObjs.Count();
    std::unique_ptr<ColumnReducer> reducer;
    if (mode != WalkMode::Plain) reducer = std::make_unique<ColumnReducer>(c, ctx.Box, n);
    ValuePainter p(ctx, l, reducer.get());
    std::vector<char> drawable(static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
        drawable[static_cast<size_t>(i)] = p.Drawable(i) ? 1 : 0;
        if (reducer && p.Drawable(i)) {
            int lo = 0, hi = 0;
            p.Band(i, lo, hi);
            reducer->SetBand(i, lo, hi);
        }
    }
    if (reducer) reducer->Prepare();

    if (mode == WalkMode::Skipping)
        WalkSkipping(ws, l, p, drawable);
    else
        WalkAll(ws, p, drawable);
    if (reducer) reducer->Flush();

    const TDateTime tEnd = l.ViewEnd < ctx.Now ? l.ViewEnd : ctx.Now;
    for (int i = 0; i < n; ++i)
        if (drawable[static_cast<size_t>(i)] && p.LastValue(i) != kNoValue) p.Final(i, tEnd);
    c.BrushColor = brush;
}

}  // namespace chartlog
