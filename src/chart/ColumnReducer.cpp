/*
 * Callers set a band for each object, call Prepare once, draw with Line and Rect, and end with
 * Flush. Solid vertical pieces collect into one pending Run per object. Emit draws a run when its
 * object sends a piece that cannot join it, when another object's drawing meets it, or at Flush.
 * The near_ lists limit those meeting checks to objects whose bands overlap.
 */
#include "chart/ColumnReducer.h"

#include <algorithm>
#include <cstdlib>

namespace chartlog {

namespace {
int PenWidthOf(const TPen& p) {
    // A pen width below 1 draws as 1.
    return p.Width < 1 ? 1 : p.Width;
}
}  // namespace

ColumnReducer::ColumnReducer(Canvas& c, PaintBox box, int objectCount)
    : c_(c),
      box_(box),
      runs_(static_cast<size_t>(std::max(objectCount, 0))),
      bands_(runs_.size()),
      near_(runs_.size()) {}

ColumnReducer::Box ColumnReducer::Run::Bounds() const {
    const int o = Width / 2;
    // With o = Width/2, X 10, Lo 5, Hi 8 and Width 3 give the half-open box x 9..12, y 4..11.
    return {X - o, Lo - o, X - o + Width, Hi - o + Width};
}

void ColumnReducer::SetBand(int obj, int lo, int hi) {
    // The ends may come in either order.
    bands_[static_cast<size_t>(obj)] = {true, std::min(lo, hi), std::max(lo, hi)};
}

void ColumnReducer::Prepare() {
    const size_t n = bands_.size();
    for (size_t i = 0; i < n; ++i) {
        near_[i].clear();
        if (!bands_[i].Set) continue;
        // An object with a band lists itself first; one without a band gets an empty list, which
        // sends its drawing to a full Flush.
        near_[i].push_back(static_cast<int>(i));
        for (size_t j = 0; j < n; ++j) {
            if (j == i || !bands_[j].Set) continue;
            // Closed ranges meet when each starts no later than the other ends, so 0..10 and
            // 10..20 meet.
            if (bands_[i].Lo <= bands_[j].Hi && bands_[j].Lo <= bands_[i].Hi)
                near_[i].push_back(static_cast<int>(j));
        }
    }
}

void ColumnReducer::Emit(Run& r) {
    const TPen saved = c_.Pen;
    // The caller's pen is restored after the run is drawn.
    c_.Pen = TPen{r.Color, r.Width, PenStyle::Solid};
    c_.MoveTo(r.X, r.Lo);
    // The end is Hi+1 because LineTo leaves out its end point.
    c_.LineTo(r.X, r.Hi + 1);
    c_.Pen = saved;
    r.Active = false;
}

void ColumnReducer::FlushMeeting(int obj, const Box& b) {
    for (int n : near_[static_cast<size_t>(obj)]) {
        Run& r = runs_[static_cast<size_t>(n)];
        if (r.Active && r.Bounds().Meets(b)) Emit(r);
    }
}

void ColumnReducer::Column(int obj, int x, int lo, int hi, int width) {
    Run& own = runs_[static_cast<size_t>(obj)];
    // Inside what the object's run already covers: nothing new.
    if (own.Active && own.X == x && lo >= own.Lo && hi <= own.Hi && own.Width == width &&
        own.Color == c_.Pen.Color)
        return;
    Run probe{true, x, lo, hi, c_.Pen.Color, width};
    const Box b = probe.Bounds();
    // A piece outside the box is dropped without drawing any pending run.
    if (!Visible(b)) return;
    // The piece joins when column, colour and width match and the ranges overlap or touch; run
    // 5..8 and piece 9..12 make 5..12.
    const bool joins = own.Active && own.X == x && own.Color == probe.Color && own.Width == width &&
                       lo <= own.Hi + 1 && hi + 1 >= own.Lo;
    // Another object's pending run under this piece is drawn first; the
    // object's own run is drawn in the same colour, so it can wait.
    for (int n : near_[static_cast<size_t>(obj)]) {
        if (n == obj) continue;
        Run& r = runs_[static_cast<size_t>(n)];
        if (r.Active && r.Bounds().Meets(b)) Emit(r);
    }
    if (joins) {
        own.Lo = std::min(own.Lo, lo);
        own.Hi = std::max(own.Hi, hi);
        return;
    }
    // A piece that cannot join ends the object's current run.
    if (own.Active) Emit(own);
    own = probe;
}

void ColumnReducer::LineSlow(int obj, int x1, int y1, int x2, int y2) {
    if (x1 == x2 && y1 == y2) return;  // sets no pixel
    const int w = PenWidthOf(c_.Pen);
    // Only solid pens of objects with a band are gathered; a one-pixel horizontal step sets only
    // its start pixel, so it becomes a one-pixel column.
    if (c_.Pen.Style == PenStyle::Solid && !near_[static_cast<size_t>(obj)].empty()) {
        if (x1 == x2) {
            if (y2 > y1)
                Column(obj, x1, y1, y2 - 1, w);
            else
                Column(obj, x1, y2 + 1, y1, w);
            return;
        }
        if (y1 == y2 && std::abs(x2 - x1) == 1) {
            Column(obj, x1, y1, y1, w);
            return;
        }
    }
    const int o = w / 2;
    const Box b{std::min(x1, x2) - o, std::min(y1, y2) - o, std::max(x1, x2) - o + w,
                std::max(y1, y2) - o + w};
    if (!Visible(b)) return;
    // An object without a band has unknown overlaps, so every pending run is drawn first.
    if (!near_[static_cast<size_t>(obj)].empty())
        FlushMeeting(obj, b);
    else
        Flush();
    c_.MoveTo(x1, y1);
    c_.LineTo(x2, y2);
}

void ColumnReducer::Rect(int obj, int x1, int y1, int x2, int y2) {
    const Box b{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    if (b.X0 == b.X1 || b.Y0 == b.Y1) return;  // sets no pixel
    if (!Visible(b)) return;
    if (!near_[static_cast<size_t>(obj)].empty())
        FlushMeeting(obj, b);
    else
        Flush();
    c_.Rectangle(x1, y1, x2, y2);
}

void ColumnReducer::Flush() {
    // Emit clears Active, so a second Flush draws nothing again.
    for (Run& r : runs_)
        if (r.Active) Emit(r);
}

}  // namespace chartlog
