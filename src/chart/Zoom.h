// The four zoom buttons and the horizontal scroll bar: they move the period
// and the hour zoom. Each returns whether the chart is to be painted again
// (false when the step was refused).
#pragma once

#include "chart/PaintBox.h"
#include "chart/ScrollCode.h"

namespace chartlog {

// "< >": one step narrower; from a single day into the 24-hour view.
bool ZoomOut1BtClick(Workspace& ws, PaintBox box);
// "<< >>": a large step narrower.
bool ZoomeOut2BtClick(Workspace& ws, PaintBox box);
// "> <": one step wider; from the 24-hour view back to days.
bool ZoomIn1BtClick(Workspace& ws, PaintBox box);
// ">> <<": a large step wider.
bool ZoomIn2BtClick(Workspace& ws, PaintBox box);

// The horizontal bar's scroll event: moves the period (or the hours), keeps
// its span, and puts the thumb back in the middle.
ScrollResult HScrollBarScroll(Workspace& ws, ScrollCode code, int scrollPos, PaintBox box);

}  // namespace chartlog
