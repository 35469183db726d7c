// The repaint: the whole chart drawn again on every change, header and time
// axis first, then the rows and their values.
#pragma once

#include "chart/PaintBox.h"

namespace chartlog {

// Range of the horizontal scroll bar; its thumb rests in the middle.
constexpr int kHScrollMax = 100;
constexpr int kHScrollMiddle = kHScrollMax / 2;

// Draws the chart. Afterwards the horizontal scroll bar's thumb belongs in
// the middle (kHScrollMiddle).
void Repaint(PaintContext& ctx);

// What a repaint of a paint box of this size leaves in the working state
// (window rules, header height, row layout), without drawing. The scroll and
// zoom handlers call it, so a step that follows before the widget has
// painted sees the state the repaint would have left.
void ApplyPaintState(Workspace& ws, PaintBox box);

// Text metrics of the chart font, taken once when the window is shown:
// LineHeight (height of "H"), CharWidth (width of "A") and TimeAxisLeft
// (width of "99.99.9999xxxx"). Leaves the canvas font at ChartFont.
void MeasureChartText(Workspace& ws, Canvas& c);

}  // namespace chartlog
