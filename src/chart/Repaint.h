// The repaint: the whole chart drawn again on every change. The layout is
// worked out first; then the header and time axis, the rows and their
// values are drawn from it.
#pragma once

#include "chart/ChartLayout.h"

namespace chartlog {

// Range of the horizontal scroll bar; its thumb rests in the middle.
constexpr int kHScrollMax = 100;
constexpr int kHScrollMiddle = kHScrollMax / 2;

// Draws the chart; the layout it drew. Afterwards the horizontal scroll
// bar's thumb belongs in the middle (kHScrollMiddle).
ChartLayout Repaint(PaintContext& ctx);

// What a repaint of a paint box of this size leaves in the working state
// (window rules, header height, row layout), without drawing; the layout
// (its scale label widths not measured). The scroll and zoom handlers call
// it, so a step that follows before the widget has painted sees the state
// the repaint would have left.
ChartLayout ApplyPaintState(Workspace& ws, PaintBox box);

// Text metrics of the chart font, taken once when the window is shown:
// LineHeight (height of "H"), CharWidth (width of "A") and TimeAxisLeft
// (width of "99.99.9999xxxx"). Leaves the canvas font at ChartFont.
void MeasureChartText(Workspace& ws, Canvas& c);

}  // namespace chartlog
