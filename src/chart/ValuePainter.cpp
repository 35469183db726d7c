/*
 * Turns the history walk into drawing calls on each object's row. The constructor builds one Item
 * per object: its drawing row's top, scale and label width, the pieces its kind and draw type
 * choose, and its parsed state colours. The header's Entry and EntryUnseen call Segment and
 * LeadIn, and Final closes each object afterwards. Lines and rectangles go through MoveTo, LineTo
 * and Rect, which feed the reducer when one is set and the canvas otherwise; Final and direct
 * state bars always paint the canvas. The pen and brush colours each call leaves on the canvas are
 * part of the state passed from call to call.
 */
#include "chart/ValuePainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "model/FieldOf.h"
#include "platform/Convert.h"

namespace chartlog {

// The field count is the number of ';' plus one, so a trailing ';' adds an empty field. For
// example "255;;x" gives {255, none, clWhite}.
std::vector<std::optional<TColor>> ParseStateColors(const std::string& colors) {
    std::vector<std::optional<TColor>> out;
    // An empty list makes SetStateBrush use the object's own colour.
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

// Traced examples: a numeric object drawn Linear gets {Linear, None, None}, and a State object
// with any other non-block, non-ValueLine style gets {StateBar, StateBar, StateBar}.
DrawPieces PiecesOf(ObjKind kind, DrawStyle type) {
    // Blocks whatever the kind. Segments: the lines for numeric objects,
    // bars for the others. Lead-in and final segment: a value line by its
    // draw type alone, else bars for kind U; a linear line has neither.
    const Piece segment = kind != ObjKind::Numeric       ? Piece::StateBar
                          : type == DrawStyle::ValueLine ? Piece::ValueLine
                          : type == DrawStyle::Linear    ? Piece::Linear
                                                         : Piece::None;
    const Piece ends = kind == ObjKind::State ? Piece::StateBar : Piece::None;
    switch (type) {
        case DrawStyle::BlockBelow:
            return {Piece::BlockBelow, Piece::BlockBelow, Piece::BlockBelow};
        case DrawStyle::BlockAbove:
            return {Piece::BlockAbove, Piece::BlockAbove, Piece::BlockAbove};
        case DrawStyle::ValueLine:
            return {segment, Piece::ValueLine, Piece::ValueLine};
        default:
            return {segment, ends, ends};
    }
}

// Object i may draw into another object's row (DrawingRow). Top, label width and scale come from
// that row, while pieces and colours come from i. XFor starts at -1, so the first XOfLastChange
// always computes its x.
ValuePainter::ValuePainter(PaintContext& ctx, const ChartLayout& layout, ColumnReducer* reducer)
    : ctx_(ctx), l_(layout), c_(ctx.C), reducer_(reducer) {
    const Workspace& ws = ctx.Ws;
    const int n = ws.HistObjs.Count();
    // objs_ never grows after this loop, which keeps the Item references and the pointer
    // arithmetic in IndexOf valid.
    objs_.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const THistObj& u = ws.HistObjs[i];
        const int row = ws.DrawingRow(i);
        const THistObj& r = ws.HistObjs[row];
        const RowPlace& place = layout.Rows[static_cast<size_t>(row)];
        objs_.push_back({&u, &r, place.Top, place.SkalaLabelWidth, RowScale(r, place.Top),
                         PiecesOf(u.Kind, u.DrawType), kNoValue, 0, -1, 0,
                         ParseStateColors(u.Colors)});
    }
}

// Top, bottom and the state bar edges top+3 and bottom-2 are taken in either order because a row
// height may be negative.
void ValuePainter::Band(int i, int& lo, int& hi) const {
    const Item& o = objs_[static_cast<size_t>(i)];
    const THistObj& r = *o.R;
    const int top = o.Top;
    const int bottom = o.Top + RowHeight(r);
    lo = std::min({top, bottom, top + 3, bottom - 2});
    hi = std::max({top, bottom, top + 3, bottom - 2});
    if (r.CurMaxVal == r.CurMinVal) {
        // ValueToY gives 0, a hanging block reaches 2*RowTop+Height.
        lo = std::min(lo, 0);
        hi = std::max(hi, 2 * top + RowHeight(r));
    }
    // Widened by the pen. Width 1 gives lo-1 and hi+2, and width 3 gives lo-2 and hi+3.
    const int w = std::max(o.U->PenWidth, 1);
    lo -= w / 2 + 1;
    hi += w - w / 2 + 1;
}

// Only laid-out rows count. Starting at 1 maps zero or negative pen widths to 1.
int ValuePainter::WidestPen() const {
    int w = 1;
    for (const Item& o : objs_)
        if (o.Top >= 0) w = std::max(w, o.U->PenWidth);
    return w;
}

// The count restarts when x changes, when t is not later than the first moment seen, or on the
// first call (seenT_ starts at -1). For example, t1<t2<t3<t4 all at x=50: the fourth call sets the
// shortcut [t1, ColumnEnd), so later X calls in that range skip TimeToX.
int ValuePainter::XSlow(TDateTime t) {
    const int x = TimeToX(l_, t);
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
    const ChartLayout& l = l_;
    const int width = l.Box.Width;
    // Time per pixel column. A one-day view over 1000 px gives 0.001 per column; the max keeps the
    // divisor at 1 or more when the box is no wider than the axis offset.
    const double column = (l.ViewEnd - l.ViewStart) / std::max(width - l.TimeAxisLeft, 1);
    double lowest = t;
    double hi = 0;
    // Where the formula turns to x + 1, give or take its rounding.
    const double guess = l.ViewStart + (x + 0.5 - l.TimeAxisLeft) * column;
    const double slack = std::abs(guess) * 1e-12 + 1e-12;
    // The guess is used only if it lies after t and brackets the change: its lower side still maps
    // to x and its upper side beyond it.
    if (guess - slack > t && TimeToX(l, guess - slack) <= x && TimeToX(l, guess + slack) > x) {
        lowest = guess - slack;
        hi = guess + slack;
    } else {
        // Otherwise the step doubles from one column until x changes, giving up after about 60
        // doublings and returning t, which makes the shortcut cover nothing past t.
        double step = column > 0 ? column : 1.0;
        hi = t + step;
        for (int i = 0; TimeToX(l, hi) <= x; ++i) {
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
    // Invariant: value(lo) maps to x or less and value(up) beyond it. The loop stops when the
    // patterns are adjacent, so up is the smallest double right of x.
    std::uint64_t lo = bits(lowest), up = bits(hi);
    while (up - lo > 1) {
        const std::uint64_t mid = lo + (up - lo) / 2;
        if (TimeToX(l, value(mid)) > x)
            up = mid;
        else
            lo = mid;
    }
    return value(up);
}

// The position is always tracked because the reducer's Line needs the start point. The canvas pen
// moves only when not reducing.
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

// Wide bars (3 px or more), reversed ones, states ending at or before the view start, and a `from`
// later than `to` or NaN are drawn as plain rectangles outlined by the current pen.
void ValuePainter::StateBar(int obj, TDateTime from, TDateTime to, int x1, int y1, int x2, int y2,
                            bool direct) {
    const int w = x2 - x1;
    if (w >= 3 || w < 0 || !(to > l_.ViewStart) || !(from <= to)) {
        if (direct)
            c_.Rectangle(x1, y1, x2, y2);
        else
            Rect(obj, x1, y1, x2, y2);
        return;
    }
    // A narrow bar is outlined in its own brush colour, and the pen colour is restored afterwards.
    // For x1=10 and x2=10 it is still one column, 10..11.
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

// Examples: state 0 gives field 1 (index 0); 2.7 gives trunc(3.7)=3 (index 2); -0.5 gives 0 and
// NaN fails the range test, both returning null.
const std::optional<TColor>* ValuePainter::StateColor(const Item& o, double state) const {
    const double field = std::trunc(state + 1);
    if (!(field >= 1 && field <= static_cast<double>(o.StateColors.size()))) return nullptr;
    const auto& color = o.StateColors[static_cast<size_t>(field) - 1];
    return color ? &color : nullptr;
}

// With a list, an out-of-range or empty field leaves the brush as the earlier drawing left it.
void ValuePainter::SetStateBrush(const Item& o, double state) {
    if (o.StateColors.empty()) {
        c_.BrushColor = o.U->Color;
        return;
    }
    if (const auto* color = StateColor(o, state)) c_.BrushColor = **color;
}

// This follows Final's StateBar branch. It returns Takes only when a multi-state object's lookup
// finds no colour, so the bar fills with the brush already on the canvas.
ValuePainter::BrushUse ValuePainter::FinalBrushUse(int i, double a) const {
    const Item& o = objs_[static_cast<size_t>(i)];
    const THistObj& u = *o.U;
    switch (o.Draw.Final) {
        case Piece::BlockBelow:
        case Piece::BlockAbove:
            return BrushUse::Sets;
        case Piece::StateBar:
            if (a > 0 && !((u.Bi & 1) && u.Allv > 0)) {
                if (u.MaxVal <= 2 || o.StateColors.empty() || StateColor(o, a))
                    return BrushUse::Sets;
                return BrushUse::Takes;
            }
            return BrushUse::None;
        case Piece::ValueLine:
        case Piece::Linear:
        case Piece::None:
            break;
    }
    return BrushUse::None;
}

// The piece of a row that the entry (t, v) closes: from the object's last
// change to t. Without kDraw only the pen and brush colours are set, as the
// drawing would leave them.
template <bool kDraw>
void ValuePainter::Segment(Item& o, TDateTime t, double v) {
    const THistObj& u = *o.U;
    const THistObj& r = *o.R;
    const int obj = IndexOf(o);
    const double a = o.LastValue;
    const TDateTime s = o.LastTime;
    const TDateTime vs = l_.ViewStart;
    // The running state a and s is read before Entry updates it, so every piece here spans the
    // previous value.
    switch (o.Draw.Segment) {
        case Piece::BlockBelow:
            c_.BrushColor = u.Color;
            c_.Pen.Color = u.Color;
            if constexpr (kDraw) Rect(obj, XOfLastChange(o), o.Scale.Y(0), X(t), o.Scale.Y(a));
            return;
        case Piece::BlockAbove:
            c_.BrushColor = u.Color;
            c_.Pen.Color = u.Color;
            // The lower edge mirrors Y about the row. For top 100, height 50 and Y=130 it gives
            // 250-130=120, so the block hangs 20 px, as far as the value stands above the bottom.
            if constexpr (kDraw)
                Rect(obj, XOfLastChange(o), o.Top, X(t),
                     2 * o.Top + RowHeight(r) - o.Scale.Y(std::trunc(a)));
            return;
        case Piece::ValueLine:
        case Piece::Linear:
        case Piece::None:
            c_.Pen.Color = u.Color;
            if constexpr (kDraw) {
                // The pen width changes only while drawing and is restored, so Segment<false>
                // leaves just the colours.
                const int width = c_.Pen.Width;
                c_.Pen.Width = u.PenWidth;
                if (o.Draw.Segment == Piece::ValueLine) {
                    const int ya = o.Scale.Y(a);
                    // A step: horizontal at the old value to t, then vertical to v. A change
                    // before the view starts begins at the left edge, and nothing is drawn unless
                    // t is past the view start.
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
                } else if (o.Draw.Segment == Piece::Linear) {
                    if (s < vs) {
                        // b is the value at the left edge, so it is drawn
                        // there: shifted right by the scale labels' width,
                        // the line started late and ran back to an early
                        // change.
                        const double b = v == a ? a : a + (v - a) / (t - s) * (vs - s);
                        MoveTo(l_.TimeAxisLeft, o.Scale.Y(b));
                        if (t > vs) LineTo(obj, X(t), o.Scale.Y(v));
                    } else {
                        MoveTo(XOfLastChange(o), o.Scale.Y(a));
                        LineTo(obj, X(t), o.Scale.Y(v));
                    }
                }
                c_.Pen.Width = width;
            }
            return;
        case Piece::StateBar:
            break;
    }
    // A state bar.
    c_.Pen.Color = clSilver;
    // The silver pen is set even when nothing follows. Bars appear only on a change or with bit 0
    // of Bi set.
    if (!(v != a || (u.Bi & 1))) return;
    const int y1 = o.Top + 3;
    const int y2 = o.Top + RowHeight(r) - 2;
    // For multi-state objects, this draws the finished state a from its start to t in a's field
    // colour.
    if (u.MaxVal > 2) {
        SetStateBrush(o, a);
        if constexpr (kDraw) StateBar(obj, s, t, XOfLastChange(o), y1, X(t), y2);
        return;
    }
    c_.BrushColor = u.Color;
    // For two-state objects, a rise with Allv > 0 draws a fixed bar of Allv units of AllvUnitSecs
    // seconds, converted to days. A fall from a positive value draws the period that just ended.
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

// These are explicit instantiations, because the inline Entry and EntryUnseen in the header use
// both forms.
template void ValuePainter::Segment<true>(Item& o, TDateTime t, double v);
template void ValuePainter::Segment<false>(Item& o, TDateTime t, double v);

// The first entry of an object in the walk shows its value as if it had
// held since the left edge.
void ValuePainter::LeadIn(Item& o, TDateTime t, double v) {
    const THistObj& u = *o.U;
    const THistObj& r = *o.R;
    const int obj = IndexOf(o);
    const int left = l_.TimeAxisLeft;
    switch (o.Draw.LeadIn) {
        case Piece::BlockBelow:
        case Piece::BlockAbove: {
            // Blocks start after the scale labels when the drawing row has a scale unit. The
            // BlockBelow lead-in runs from the row's bottom to the value.
            const int x0 = left + (r.SkalaUnit > 0 ? o.SkalaLabelWidth : 0);
            c_.BrushColor = u.Color;
            c_.Pen.Color = u.Color;
            if (o.Draw.LeadIn == Piece::BlockBelow)
                Rect(obj, x0, o.Top + RowHeight(r), X(t), o.Scale.Y(v));
            else
                Rect(obj, x0, o.Top, X(t), 2 * o.Top + RowHeight(r) - o.Scale.Y(std::trunc(v)));
            return;
        }
        case Piece::ValueLine: {
            // Here the object's own SkalaUnit decides the offset. The line is drawn only if t lies
            // right of that start.
            const int x0 = left + (u.SkalaUnit > 0 ? o.SkalaLabelWidth : 0);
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
        case Piece::StateBar:
            // Only a first value of 0 draws a lead-in bar, from the view start to t in the
            // object's colour.
            if (v == 0) {
                c_.BrushColor = u.Color;
                c_.Pen.Color = clSilver;
                StateBar(obj, l_.ViewStart, t, left, o.Top + 3, X(t), o.Top + RowHeight(r) - 2);
            }
            return;
        case Piece::Linear:
        case Piece::None:
            return;
    }
}

// This uses the same conditions as Entry but without a lead-in. LastTime moves only on a change,
// so it keeps the start of a run of equal values.
void ValuePainter::EntryUnseen(int i, TDateTime t, double v) {
    Item& o = objs_[static_cast<size_t>(i)];
    if (o.LastValue > kNoValue && t >= l_.ViewStart && t > o.LastTime) Segment<false>(o, t, v);
    if (v != o.LastValue) {
        o.LastTime = t;
        o.LastValue = v;
    }
}

// Every piece here paints the canvas directly, even when a reducer is set.
void ValuePainter::Final(int i, TDateTime tEnd) {
    Item& o = objs_[static_cast<size_t>(i)];
    const THistObj& u = *o.U;
    const THistObj& r = *o.R;
    const double a = o.LastValue;
    switch (o.Draw.Final) {
        case Piece::BlockBelow:
            c_.BrushColor = u.Color;
            c_.Pen.Color = u.Color;
            c_.Rectangle(XOfLastChange(o), o.Scale.Y(0), X(tEnd), o.Scale.Y(a));
            return;
        case Piece::BlockAbove:
            c_.BrushColor = u.Color;
            c_.Pen.Color = u.Color;
            c_.Rectangle(XOfLastChange(o), o.Top, X(tEnd),
                         2 * o.Top + RowHeight(r) - o.Scale.Y(std::trunc(a)));
            return;
        case Piece::ValueLine: {
            c_.Pen.Color = u.Color;
            const int width = c_.Pen.Width;
            c_.Pen.Width = u.PenWidth;
            const int y = o.Scale.Y(a);
            c_.MoveTo(XOfLastChange(o), y);
            c_.LineTo(X(tEnd), y);
            c_.Pen.Width = width;
            return;
        }
        case Piece::StateBar:
            // Two-state objects with bit 0 of Bi and Allv > 0 draw no final bar; their bars were
            // given a fixed length at each entry.
            if (a > 0 && !((u.Bi & 1) && u.Allv > 0)) {
                // The pen width is set to 1 here and is left that way afterwards.
                c_.Pen.Width = 1;
                c_.Pen.Color = clSilver;
                if (u.MaxVal > 2)
                    SetStateBrush(o, a);
                else
                    c_.BrushColor = u.Color;
                StateBar(i, o.LastTime, tEnd, XOfLastChange(o), o.Top + 3, X(tEnd),
                         o.Top + RowHeight(r) - 2, true);
            }
            return;
        case Piece::Linear:
        case Piece::None:
            return;
    }
}

}  // namespace chartlog
