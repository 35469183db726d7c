// Vertical scrolling over the rows: which view object is laid out first
// (TopRow), moved by the vertical scroll bar and the mouse wheel.
#pragma once

#include "chart/PaintBox.h"
#include "chart/ScrollCode.h"

namespace chartlog {

// Number of view objects with a row of their own, at least 2 (the vertical
// bar's maximum is set from it).
int OwnRowCount(const Workspace& ws);
// First own row after i, LastIndex when none comes before it (the last
// object is not tested); 0 for an empty view.
int NextOwnRow(const Workspace& ws, int i);
// First own row before i, down to 1; else 0.
int PrevOwnRow(const Workspace& ws, int i);

// The vertical bar's scroll event. `scrollPos` is the bar's position for
// scPosition; `box` the paint box size.
ScrollResult VScrollBarScroll(Workspace& ws, ScrollCode code, int scrollPos, PaintBox box);

// One wheel notch down or up; the event counts as handled.
ScrollResult FormMouseWheelDown(Workspace& ws, PaintBox box);
ScrollResult FormMouseWheelUp(Workspace& ws, PaintBox box);

}  // namespace chartlog
