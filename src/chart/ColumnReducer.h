// Draws the lines and rectangles of the value walk so that what falls into
// one pixel column is drawn once, with exactly the pixels the plain calls
// would set, and drops calls that set no pixel of the paint box.
//
// It relies on the canvas rules: a line of width 1 sets the pixels from its
// start up to but not including its end point; a wider pen widens each of
// those pixels to a square of the pen's width, top-left at -width/2; a
// rectangle sets nothing outside its corners and nothing at all when it has
// no width or no height. Vertical pieces of one object in one column are
// gathered into a run and drawn as one vertical line; any other call is
// drawn at once. Order is kept where it matters: before anything is drawn
// (or gathered) over a pending run of another object, that run is drawn.
#pragma once

#include <vector>

#include "chart/PaintBox.h"
#include "platform/Canvas.h"

namespace chartlog {

class ColumnReducer {
public:
    ColumnReducer(Canvas& c, PaintBox box, int objectCount);

    // Every y the object can draw at (its pen included) lies in lo..hi.
    // Objects whose bands meet are the only ones that can overlap.
    void SetBand(int obj, int lo, int hi);
    // Call once after the bands are set.
    void Prepare();

    // A line with the canvas pen, drawn for object `obj`.
    void Line(int obj, int x1, int y1, int x2, int y2) {
        if (x1 == x2 && Covered(obj, x1, y1, y2)) return;
        LineSlow(obj, x1, y1, x2, y2);
    }
    // A rectangle with the canvas pen and brush, drawn for object `obj`.
    void Rect(int obj, int x1, int y1, int x2, int y2);
    // Draws every pending run.
    void Flush();

private:
    struct Box {
        int X0, Y0, X1, Y1;  // half-open
        bool Meets(const Box& o) const { return X0 < o.X1 && o.X0 < X1 && Y0 < o.Y1 && o.Y0 < Y1; }
    };
    struct Run {
        bool Active = false;
        int X = 0, Lo = 0, Hi = 0;  // pixels Lo..Hi of column X at width 1
        TColor Color = 0;
        int Width = 1;
        Box Bounds() const;
    };
    struct Band {
        bool Set = false;
        int Lo = 0, Hi = 0;
    };

    void LineSlow(int obj, int x1, int y1, int x2, int y2);
    // A vertical piece from y1 up to y2 (left out) of object obj at x that
    // its pending run already covers (or that has no length).
    bool Covered(int obj, int x, int y1, int y2) const {
        if (y1 == y2) return true;
        const Run& own = runs_[static_cast<size_t>(obj)];
        const int lo = y2 > y1 ? y1 : y2 + 1, hi = y2 > y1 ? y2 - 1 : y1;
        const int w = c_.Pen.Width < 1 ? 1 : c_.Pen.Width;
        return own.Active && own.X == x && lo >= own.Lo && hi <= own.Hi && own.Width == w &&
               own.Color == c_.Pen.Color && c_.Pen.Style == PenStyle::Solid;
    }
    void Column(int obj, int x, int lo, int hi, int width);
    void FlushMeeting(int obj, const Box& b);
    void Emit(Run& r);
    bool Visible(const Box& b) const {
        return b.X0 < box_.Width && b.X1 > 0 && b.Y0 < box_.Height && b.Y1 > 0;
    }

    Canvas& c_;
    PaintBox box_;
    std::vector<Run> runs_;
    std::vector<Band> bands_;
    // Per object: itself and every object whose band meets its band.
    std::vector<std::vector<int>> near_;
};

}  // namespace chartlog
