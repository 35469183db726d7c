// Time to x and value to y in the chart's rows. Inline: the value drawing
// calls them for every entry it draws.
#pragma once

#include <cmath>

#include "chart/ChartLayout.h"
#include "model/Records.h"
#include "model/Workspace.h"

namespace chartlog {

// Far enough outside any paint box, with room for adding pen widths.
constexpr int kFarX = 1 << 28;

// Nearest whole number, halves to the even one, for 0 <= x < 2^51: adding
// and taking away 1.5 * 2^52 leaves the rounding to the FPU's default mode,
// as nearbyint does, without a library call.
inline int RoundHalfEven(double x) {
    const double shifted = x + 0x1.8p52;
    return static_cast<int>(shifted - 0x1.8p52);
}

// x of a moment: `left` at viewStart, the paint box width at viewEnd,
// rounded half to even, never left of `left`. Moments far beyond the right
// edge give kFarX.
inline int TimeToX(TDateTime viewStart, TDateTime viewEnd, int left, int boxWidth, TDateTime t) {
    const double l = left;
    const double span = viewEnd - viewStart;
    if (!(span > 0)) return left;
    double x = l + (t - viewStart) * (boxWidth - l) / span;
    if (!(x >= l)) return left;  // also a NaN time
    if (x > kFarX) return kFarX;
    return RoundHalfEven(x);
}

// The same in the time area of the last layout (ViewStart, ViewEnd and
// TimeAxisLeft of the working state) ...
inline int TimeToX(const Workspace& ws, int boxWidth, TDateTime t) {
    return TimeToX(ws.ViewStart, ws.ViewEnd, ws.TimeAxisLeft, boxWidth, t);
}
// ... and of a paint's layout.
inline int TimeToX(const ChartLayout& l, TDateTime t) {
    return TimeToX(l.ViewStart, l.ViewEnd, l.TimeAxisLeft, l.Box.Width, t);
}

// The height a row is laid out and drawn with. A view file or the height
// field can hold any whole number; beyond a million pixels a row only
// repeats what the screen shows, and the sums of tops and heights stay far
// inside the integer range.
constexpr int kMaxRowHeight = 1 << 20;
inline int RowHeight(const THistObj& r) {
    return r.Height > kMaxRowHeight    ? kMaxRowHeight
           : r.Height < -kMaxRowHeight ? -kMaxRowHeight
                                       : r.Height;
}

// The value axis of row `r` laid out at `top`: y of a value, truncated
// toward zero and clamped to the row; 0 for every value when the row's
// range is empty.
struct RowScale {
    RowScale(const THistObj& r, int top)
        : Empty(r.CurMaxVal == r.CurMinVal),
          Top(top),
          Bottom(top + RowHeight(r)),
          PerValue(Empty ? 0.0 : RowHeight(r) / (r.CurMaxVal - r.CurMinVal)),
          Min(r.CurMinVal) {}

    int Y(double v) const {
        if (Empty) return 0;
        const double y = Bottom - PerValue * (v - Min);
        if (y >= Top && y <= Bottom) return static_cast<int>(y);  // truncates toward zero
        return y < Top ? Top : Bottom;                            // a NaN lies on the bottom
    }

    bool Empty;
    int Top, Bottom;
    double PerValue, Min;
};

}  // namespace chartlog
