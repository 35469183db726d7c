#include "chart/ValuePainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "model/FieldOf.h"
#include "platform/Convert.h"

namespace chartlog {

namespace {

std::vector<std::optional<TColor>> ParseStateColors(const std::string& colors) {
    std::vector<std::optional<TColor>> out;
    if (colors.empty()) return out;
    const int fields = static_cast<int>(std::count(colors.begin(), colors.end(), ';')) + 1;
    for (int n = 1; n <= fields; ++n) {
        std::string_view f = FieldOf(colors, n, ';');
        int value = 0;
        if (f.empty())
            out.emplace_back(std::nullopt);
        else if (TryStrToInt(f, value))
            out.emplace_back(static_cast<TColor>(value));
        else
            out.emplace_back(clWhite);
    }
    return out;
}

}  // namespace

ValuePainter::ValuePainter(PaintContext& ctx, ColumnReducer* reducer)
    : ctx_(ctx), c_(ctx.C), reducer_(reducer) {
    Workspace& ws = ctx.Ws;
    const int n = ws.HistObjs.Count();
    objs_.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        THistObj& u = ws.HistObjs[i];
        THistObj& r = ws.HistObjs[ws.DrawingRow(i)];
        objs_.push_back({&u, &r, RowScale(r), -1, 0, ParseStateColors(u.Colors)});
    }
}

void ValuePainter::Band(int i, int& lo, int& hi) const {
    const Item& o = objs_[static_cast<size_t>(i)];
    const THistObj& r = *o.R;
    const int top = r.RowTop;
    const int bottom = r.RowTop + RowHeight(r);
    lo = std::min({top, bottom, top + 3, bottom - 2});
    hi = std::max({top, bottom, top + 3, bottom - 2});
    if (r.CurMaxVal == r.CurMinVal) {
        // ValueToY gives 0, a hanging block reaches 2*RowTop+Height.
        lo = std::min(lo, 0);
        hi = std::max(hi, 2 * top + RowHeight(r));
    }
    const int w = std::max(o.U->PenWidth, 1);
    lo -= w / 2 + 1;
    hi += w - w / 2 + 1;
}

int ValuePainter::WidestPen() const {
    int w = 1;
    for (const Item& o : objs_)
        if (o.R->RowTop >= 0) w = std::max(w, o.U->PenWidth);
    return w;
}

int ValuePainter::XSlow(TDateTime t) {
    const int x = TimeToX(ctx_.Ws, ctx_.Box.Width, t);
    if (x != seenX_ || !(t > seenT_) || !(seenT_ > 0)) {
        seenT_ = t;
        seenX_ = x;
        seenHits_ = 1;
        return x;
    }
    // Several moments in this column: everything from the first of them up
    // to the column's end has this x.
    if (++seenHits_ == 4) {
        clockFrom_ = seenT_;
        clockTo_ = ColumnEnd(x, t);
        clockX_ = x;
    }
    return x;
}

// The smallest moment after t whose x lies right of x (t itself has x).
TDateTime ValuePainter::ColumnEnd(int x, TDateTime t) const {
    const Workspace& ws = ctx_.Ws;
    const int width = ctx_.Box.Width;
    const double column = (ws.ViewEnd - ws.ViewStart) / std::max(width - ws.TimeAxisLeft, 1);
    double lowest = t;
    double hi = 0;
    // Where the formula turns to x + 1, give or take its rounding.
    const double guess = ws.ViewStart + (x + 0.5 - ws.TimeAxisLeft) * column;
    const double slack = std::abs(guess) * 1e-12 + 1e-12;
    if (guess - slack > t && TimeToX(ws, width, guess - slack) <= x &&
        TimeToX(ws, width, guess + slack) > x) {
        lowest = guess - slack;
        hi = guess + slack;
    } else {
        double step = column > 0 ? column : 1.0;
        hi = t + step;
        for (int i = 0; TimeToX(ws, width, hi) <= x; ++i) {
            if (i > 60) return t;  // no end found: no shortcut
            step *= 2;
            hi = t + step;
        }
    }
    // Positive doubles keep their order as bit patterns.
    auto bits = [](double d) {
        std::uint64_t b;
        std::memcpy(&b, &d, sizeof b);
        return b;
    };
    auto value = [](std::uint64_t b) {
        double d;
        std::memcpy(&d, &b, sizeof d);
        return d;
    };
    std::uint64_t lo = bits(lowest), up = bits(hi);
    while (up - lo > 1) {
        const std::uint64_t mid = lo + (up - lo) / 2;
        if (TimeToX(ws, width, value(mid)) > x)
            up = mid;
        else
            lo = mid;
    }
    return value(up);
}

void ValuePainter::MoveTo(int x, int y) {
    penX_ = x;
    penY_ = y;
    if (!reducer_) c_.MoveTo(x, y);
}

void ValuePainter::LineTo(int obj, int x, int y) {
    if (reducer_)
        reducer_->Line(obj, penX_, penY_, x, y);
    else
        c_.LineTo(x, y);
    penX_ = x;
    penY_ = y;
}

void ValuePainter::Rect(int obj, int x1, int y1, int x2, int y2) {
    if (reducer_)
        reducer_->Rect(obj, x1, y1, x2, y2);
    else
        c_.Rectangle(x1, y1, x2, y2);
}

void ValuePainter::StateBar(int obj, TDateTime from, TDateTime to, int x1, int y1, int x2, int y2,
                            bool direct) {
    const int w = x2 - x1;
    if (w >= 3 || w < 0 || !(to > ctx_.Ws.ViewStart) || !(from <= to)) {
        if (direct)
            c_.Rectangle(x1, y1, x2, y2);
        else
            Rect(obj, x1, y1, x2, y2);
        return;
    }
    const TColor pen = c_.Pen.Color;
    c_.Pen.Color = c_.BrushColor;
    const int columns = std::max(w, 1);
    if (reducer_ && !direct) {
        // The pixels of the filled rectangle, as vertical pieces the reducer
        // can gather when many short states share a column.
        const int lo = std::min(y1, y2), hi = std::max(y1, y2);
        if (lo != hi)
            for (int x = x1; x < x1 + columns; ++x) reducer_->Line(obj, x, lo, x, hi);
    } else if (direct) {
        c_.Rectangle(x1, y1, x1 + columns, y2);
    } else {
        Rect(obj, x1, y1, x1 + columns, y2);
    }
    c_.Pen.Color = pen;
}

const std::optional<TColor>* ValuePainter::StateColor(const Item& o, double state) const {
    const double field = std::trunc(state + 1);
    if (!(field >= 1 && field <= static_cast<double>(o.StateColors.size()))) return nullptr;
    const auto& color = o.StateColors[static_cast<size_t>(field) - 1];
    return color ? &color : nullptr;
}

void ValuePainter::SetStateBrush(const Item& o, double state) {
    if (o.StateColors.empty()) {
        c_.BrushColor = o.U->Color;
        return;
    }
    if (const auto* color = StateColor(o, state)) c_.BrushColor = **color;
}

ValuePainter::BrushUse ValuePainter::FinalBrushUse(int i, double a) const {
    const Item& o = objs_[static_cast<size_t>(i)];
    const THistObj& u = *o.U;
    if (u.DrawType == 'u' || u.DrawType == 'o') return BrushUse::Sets;
    if (u.DrawType == 'r') return BrushUse::None;
    if (u.Kind == 'U' && a > 0 && !((u.Bi & 1) && u.Allv > 0)) {
        if (u.MaxVal <= 2 || o.StateColors.empty() || StateColor(o, a)) return BrushUse::Sets;
        return BrushUse::Takes;
    }
    return BrushUse::None;
}

// The piece of a row that the entry (t, v) closes: from the object's last
// change to t. Without kDraw only the pen and brush colours are set, as the
// drawing would leave them.
template <bool kDraw>
void ValuePainter::Segment(Item& o, TDateTime t, double v) {
    THistObj& u = *o.U;
    const THistObj& r = *o.R;
    const int obj = IndexOf(o);
    const double a = u.LastValue;
    const TDateTime s = u.LastTime;
    const TDateTime vs = ctx_.Ws.ViewStart;
    if (u.DrawType == 'u' || u.DrawType == 'o') {
        c_.BrushColor = u.Color;
        c_.Pen.Color = u.Color;
        if constexpr (kDraw) {
            if (u.DrawType == 'u')
                Rect(obj, XOfLastChange(o), o.Scale.Y(0), X(t), o.Scale.Y(a));
            else
                Rect(obj, XOfLastChange(o), r.RowTop, X(t),
                     2 * r.RowTop + RowHeight(r) - o.Scale.Y(std::trunc(a)));
        }
        return;
    }
    if (u.Kind == 'N') {
        c_.Pen.Color = u.Color;
        if constexpr (kDraw) {
            const int width = c_.Pen.Width;
            c_.Pen.Width = u.PenWidth;
            if (u.DrawType == 'r') {
                const int ya = o.Scale.Y(a);
                if (s < vs) {
                    if (vs < t) {
                        const int xt = X(t);
                        MoveTo(X(vs), ya);
                        LineTo(obj, xt, ya);
                        LineTo(obj, xt, o.Scale.Y(v));
                    }
                } else {
                    const int xt = X(t);
                    MoveTo(XOfLastChange(o), ya);
                    LineTo(obj, xt, ya);
                    LineTo(obj, xt, o.Scale.Y(v));
                }
            } else if (u.DrawType == 'l') {
                if (s < vs) {
                    // b is the value at the left edge, so it is drawn there:
                    // shifted right by the scale labels' width, the line
                    // started late and ran back to an early change.
                    const double b = v == a ? a : a + (v - a) / (t - s) * (vs - s);
                    MoveTo(ctx_.Ws.TimeAxisLeft, o.Scale.Y(b));
                    if (t > vs) LineTo(obj, X(t), o.Scale.Y(v));
                } else {
                    MoveTo(XOfLastChange(o), o.Scale.Y(a));
                    LineTo(obj, X(t), o.Scale.Y(v));
                }
            }
            c_.Pen.Width = width;
        }
        return;
    }
    // State bar.
    c_.Pen.Color = clSilver;
    if (!(v != a || (u.Bi & 1))) return;
    const int y1 = r.RowTop + 3;
    const int y2 = r.RowTop + RowHeight(r) - 2;
    if (u.MaxVal > 2) {
        SetStateBrush(o, a);
        if constexpr (kDraw) StateBar(obj, s, t, XOfLastChange(o), y1, X(t), y2);
        return;
    }
    c_.BrushColor = u.Color;
    if constexpr (kDraw) {
        if (v > 0) {
            if (u.Allv > 0) {
                const TDateTime end =
                    t + static_cast<double>(u.Allv) * ctx_.Ws.AllvUnitSecs / kSecondsPerDay;
                StateBar(obj, t, end, X(t), y1, X(end), y2);
            }
        } else if (a > 0 && v != a) {
            StateBar(obj, s, t, XOfLastChange(o), y1, X(t), y2);
        }
    }
}

template void ValuePainter::Segment<true>(Item& o, TDateTime t, double v);
template void ValuePainter::Segment<false>(Item& o, TDateTime t, double v);

// The first entry of an object in the walk shows its value as if it had
// held since the left edge.
void ValuePainter::LeadIn(Item& o, TDateTime t, double v) {
    THistObj& u = *o.U;
    const THistObj& r = *o.R;
    const int obj = IndexOf(o);
    const int left = ctx_.Ws.TimeAxisLeft;
    if (u.DrawType == 'u' || u.DrawType == 'o') {
        const int x0 = left + (r.SkalaUnit > 0 ? r.SkalaLabelWidth : 0);
        c_.BrushColor = u.Color;
        c_.Pen.Color = u.Color;
        if (u.DrawType == 'u')
            Rect(obj, x0, r.RowTop + RowHeight(r), X(t), o.Scale.Y(v));
        else
            Rect(obj, x0, r.RowTop, X(t), 2 * r.RowTop + RowHeight(r) - o.Scale.Y(std::trunc(v)));
        return;
    }
    if (u.DrawType == 'r') {
        const int x0 = left + (u.SkalaUnit > 0 ? r.SkalaLabelWidth : 0);
        const int xt = X(t);
        if (xt > x0) {
            c_.Pen.Color = u.Color;
            const int width = c_.Pen.Width;
            c_.Pen.Width = u.PenWidth;
            const int y = o.Scale.Y(v);
            MoveTo(x0, y);
            LineTo(obj, xt, y);
            c_.Pen.Width = width;
        }
        return;
    }
    if (u.Kind == 'U' && v == 0) {
        c_.BrushColor = u.Color;
        c_.Pen.Color = clSilver;
        StateBar(obj, ctx_.Ws.ViewStart, t, left, r.RowTop + 3, X(t), r.RowTop + RowHeight(r) - 2);
    }
}

void ValuePainter::EntryUnseen(int i, TDateTime t, double v) {
    Item& o = objs_[static_cast<size_t>(i)];
    THistObj& u = *o.U;
    if (u.LastValue > kNoValue && t >= ctx_.Ws.ViewStart && t > u.LastTime) Segment<false>(o, t, v);
    if (v != u.LastValue) {
        u.LastTime = t;
        u.LastValue = v;
    }
}

void ValuePainter::Final(int i, TDateTime tEnd) {
    Item& o = objs_[static_cast<size_t>(i)];
    const THistObj& u = *o.U;
    const THistObj& r = *o.R;
    const double a = u.LastValue;
    if (u.DrawType == 'u' || u.DrawType == 'o') {
        c_.BrushColor = u.Color;
        c_.Pen.Color = u.Color;
        if (u.DrawType == 'u')
            c_.Rectangle(XOfLastChange(o), o.Scale.Y(0), X(tEnd), o.Scale.Y(a));
        else
            c_.Rectangle(XOfLastChange(o), r.RowTop, X(tEnd),
                         2 * r.RowTop + RowHeight(r) - o.Scale.Y(std::trunc(a)));
        return;
    }
    if (u.DrawType == 'r') {
        c_.Pen.Color = u.Color;
        const int width = c_.Pen.Width;
        c_.Pen.Width = u.PenWidth;
        const int y = o.Scale.Y(a);
        c_.MoveTo(XOfLastChange(o), y);
        c_.LineTo(X(tEnd), y);
        c_.Pen.Width = width;
        return;
    }
    if (u.Kind == 'U' && a > 0 && !((u.Bi & 1) && u.Allv > 0)) {
        c_.Pen.Width = 1;
        c_.Pen.Color = clSilver;
        if (u.MaxVal > 2)
            SetStateBrush(o, a);
        else
            c_.BrushColor = u.Color;
        StateBar(i, u.LastTime, tEnd, XOfLastChange(o), r.RowTop + 3, X(tEnd),
                 r.RowTop + RowHeight(r) - 2, true);
    }
}

}  // namespace chartlog
