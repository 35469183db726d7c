// What one history entry draws into its object's row (segment and lead-in),
// and the final segment of an object after the walk. Shared by every walk,
// so the walks differ only in which entries they visit and how the calls
// reach the canvas.
#pragma once

#include <optional>
#include <vector>

#include "chart/ColumnReducer.h"
#include "chart/PaintBox.h"
#include "chart/ValueMapping.h"
#include "model/Workspace.h"

namespace chartlog {

// What an object draws at each step of the value walk.
enum class Piece : char { None, BlockBelow, BlockAbove, ValueLine, Linear, StateBar };
struct DrawPieces {
    Piece Segment;  // at an entry: from the last change to the entry
    Piece LeadIn;   // at the first entry: from the left edge to it
    Piece Final;    // after the walk: from the last change to the end
};
// The one place where an object's kind and draw type decide its drawing.
DrawPieces PiecesOf(ObjKind kind, DrawStyle type);

// The brush colour of each state field of an object's colour list (field 1
// -> index 0); an empty field holds none, a field that is no number white.
std::vector<std::optional<TColor>> ParseStateColors(const std::string& colors);

class ValuePainter {
public:
    // `reducer` may be null: then every call goes straight to the canvas.
    ValuePainter(PaintContext& ctx, const ChartLayout& layout, ColumnReducer* reducer);

    // The drawing row of object i is laid out in this repaint.
    bool Drawable(int i) const { return objs_[static_cast<size_t>(i)].Top >= 0; }
    const THistObj& Obj(int i) const { return *objs_[static_cast<size_t>(i)].U; }
    // The running state of object i: the value of its last change seen in
    // this walk (kNoValue: no entry seen yet), and when that value began.
    double LastValue(int i) const { return objs_[static_cast<size_t>(i)].LastValue; }
    TDateTime LastTime(int i) const { return objs_[static_cast<size_t>(i)].LastTime; }
    void SetRunning(int i, double value, TDateTime time) {
        Item& o = objs_[static_cast<size_t>(i)];
        o.LastValue = value;
        o.LastTime = time;
    }
    // Lowest and highest y anything of object i can draw at, pen included.
    void Band(int i, int& lo, int& hi) const;
    // Widest line pen of a drawable object.
    int WidestPen() const;

    // One entry (t, v) of object i whose row is laid out: segment, lead-in,
    // running state.
    void Entry(int i, TDateTime t, double v);
    // An entry that can no longer draw into the chart: only the running state
    // and the pen and brush colours it would leave are kept.
    void EntryUnseen(int i, TDateTime t, double v);
    // The final segment of object i up to tEnd.
    void Final(int i, TDateTime tEnd);

    // What the final segment of object i with last value `a` does with the
    // brush colour: nothing, sets it, or fills with what it holds.
    enum class BrushUse { None, Sets, Takes };
    BrushUse FinalBrushUse(int i, double a) const;

private:
    struct Item {
        const THistObj* U;
        const THistObj* R;    // the drawing row
        int Top;              // R's top, -1: not laid out
        int SkalaLabelWidth;  // R's
        RowScale Scale;       // of R
        DrawPieces Draw;
        // Running state.
        double LastValue = kNoValue;
        TDateTime LastTime = 0;
        // x of LastTime, when XFor equals it.
        TDateTime XFor = -1;
        int XLast = 0;
        // Brush colour of each state field (1-based -> index 0); empty
        // field: no change.
        std::vector<std::optional<TColor>> StateColors;
    };

    template <bool kDraw>
    void Segment(Item& o, TDateTime t, double v);
    bool SegmentInColumn(Item& o, TDateTime t, double v);
    void LeadIn(Item& o, TDateTime t, double v);
    void SetStateBrush(const Item& o, double state);
    // The colour of state field trunc(state + 1); null for an empty field.
    const std::optional<TColor>* StateColor(const Item& o, double state) const;

    // TimeToX. x never falls as t rises: once two moments share a column,
    // the moment that column ends is found, and moments before it need no
    // division.
    int X(TDateTime t) {
        if (t >= clockFrom_ && t < clockTo_) return clockX_;
        return XSlow(t);
    }
    int XSlow(TDateTime t);
    int XOfLastChange(Item& o) {
        const TDateTime s = o.LastTime;
        if (o.XFor != s) {
            o.XFor = s;
            o.XLast = X(s);
        }
        return o.XLast;
    }
    TDateTime ColumnEnd(int x, TDateTime t) const;
    void MoveTo(int x, int y);
    void LineTo(int obj, int x, int y);
    void Rect(int obj, int x1, int y1, int x2, int y2);
    // A state bar from x1 to x2 for a state that lasted from `from` to `to`.
    // Its silver outline would leave no colour in a bar under 3 pixels wide,
    // and none would show at all in one pixel column: a state of the chart
    // that narrow is drawn in the brush colour alone, at least one pixel
    // wide. `direct`: straight to the canvas, also when walking reduced.
    void StateBar(int obj, TDateTime from, TDateTime to, int x1, int y1, int x2, int y2,
                  bool direct = false);
    int IndexOf(const Item& o) const { return static_cast<int>(&o - objs_.data()); }

    PaintContext& ctx_;
    const ChartLayout& l_;
    Canvas& c_;
    ColumnReducer* reducer_;
    std::vector<Item> objs_;
    int penX_ = 0;
    int penY_ = 0;
    TDateTime clockFrom_ = 1, clockTo_ = 0;  // X is clockX_ in [from, to)
    int clockX_ = 0;
    TDateTime seenT_ = -1;  // the first moment X was computed for in seenX_
    int seenX_ = 0;
    int seenHits_ = 0;
};

// A segment that starts and ends in one pixel column: its rectangles have no
// width and its lines are vertical pieces. Only what sets a pixel goes to
// the reducer; the colours are left as the full segment leaves them. False
// when the segment is not of that kind.
inline bool ValuePainter::SegmentInColumn(Item& o, TDateTime t, double v) {
    const THistObj& u = *o.U;
    const double a = o.LastValue;
    if (o.LastTime < l_.ViewStart) return false;
    const int x = X(t);
    if (x != XOfLastChange(o)) return false;
    switch (o.Draw.Segment) {
        case Piece::BlockBelow:
        case Piece::BlockAbove:
            c_.BrushColor = u.Color;
            c_.Pen.Color = u.Color;
            return true;
        case Piece::ValueLine:
        case Piece::Linear: {
            c_.Pen.Color = u.Color;
            const int ya = o.Scale.Y(a);
            const int yv = o.Scale.Y(v);
            const int width = c_.Pen.Width;
            c_.Pen.Width = u.PenWidth;
            reducer_->Line(IndexOf(o), x, ya, x, yv);
            c_.Pen.Width = width;
            penX_ = x;
            penY_ = yv;
            return true;
        }
        case Piece::None:
            c_.Pen.Color = u.Color;
            return true;
        case Piece::StateBar:
            break;
    }
    return false;  // a state bar: even one column wide it shows
}

inline void ValuePainter::Entry(int i, TDateTime t, double v) {
    Item& o = objs_[static_cast<size_t>(i)];
    const TDateTime vs = l_.ViewStart;
    if (o.LastValue > kNoValue && t >= vs && t > o.LastTime &&
        !(reducer_ && SegmentInColumn(o, t, v)))
        Segment<true>(o, t, v);
    if (o.LastValue == kNoValue && t > vs) LeadIn(o, t, v);
    if (v != o.LastValue) {
        o.LastTime = t;
        o.LastValue = v;
    }
}

}  // namespace chartlog
