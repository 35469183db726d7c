// The previous period laid over the chart ("Vorperiode einblenden"): every
// row also shows its objects' values of the period just before the shown
// one, moved forward by the window's length, so that yesterday lies under
// today. Numeric rows draw them as a thin line in a lighter tint of the
// object's colour, beneath the current values; state rows as a thin strip
// along the row's bottom edge. Entries are read through the per-object
// index, so entries that reach the table later are drawn at the next paint.
#pragma once

#include "chart/ChartLayout.h"
#include "platform/Color.h"

namespace chartlog {

class ValueIndex;

// How far the previous period is moved forward: the window's length as the
// time axis counts it. The axis runs on wall-clock time (a day is 1.0, also
// the day the clock changes), so the whole days of the day view and the
// hours of the hour view put each moment under the same clock time one
// period later.
TDateTime PrevPeriodShift(int hourZoom, TDateTime viewStart, TDateTime viewEnd);
TDateTime PrevPeriodShift(const ChartLayout& l);
TDateTime PrevPeriodShift(const Workspace& ws);

// A lighter tint of a colour: halfway to white (a system colour: silver).
TColor LighterTint(TColor c);

// Height of the previous period's strip in a state row.
constexpr int kPrevStripHeight = 3;

// The numeric objects' lines (pen width 1); drawn before the current
// values, so these lie on top. `index` must be synced with the table. The
// canvas's pen, brush and font are as before.
void DrawPrevPeriodLines(PaintContext& ctx, const ChartLayout& l, const ValueIndex& index);
// The state objects' strips; drawn after the current values, as the state
// bars reach down to the strip. The canvas's pen, brush and font are as
// before.
void DrawPrevPeriodStrips(PaintContext& ctx, const ChartLayout& l, const ValueIndex& index);

}  // namespace chartlog
