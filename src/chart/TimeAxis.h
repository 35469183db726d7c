// The time axis in the chart header and the vertical grid lines over the
// whole paint box: one column per day in the day view, one per hour in the
// hour view, as the layout's time window has them.
#pragma once

#include <string>

#include "chart/ChartLayout.h"

namespace chartlog {

// Day view. Expects the pen silver, solid, width 1; leaves it so.
void DrawDayAxis(PaintContext& ctx, const ChartLayout& l);
// Hour lines and labels of one day column of width w whose left line is at x.
void DrawDayHourMarks(PaintContext& ctx, const ChartLayout& l, int w, int x);
// Hour view for zoom 1..5; leaves the pen gray, solid, width 1.
void DrawHourAxis(PaintContext& ctx, const ChartLayout& l);

// "Montag,04.03.2024": weekday name, a comma, the short date.
std::string DateLabel(TDateTime day, const Workspace& ws);

}  // namespace chartlog
