// What a repaint draws into, worked out once at its start: the time window
// the window rules leave, the header and label column, and where each row
// lies. The time axis, the rows and the values only read it.
#pragma once

#include <vector>

#include "chart/PaintBox.h"
#include "platform/DateTime.h"

namespace chartlog {

// One view object's place in this paint.
struct RowPlace {
    // Visited by the layout with a row of its own: label and separator.
    bool Own = false;
    // y of the row's top edge; -1 for an object without a row of its own.
    // Values are drawn only into rows with Top >= 0.
    int Top = -1;
    // Width of "99.99" in the row's scale font, for numeric rows when
    // measured on a canvas; the lead-ins start right of it.
    int SkalaLabelWidth = 0;
};

struct ChartLayout {
    PaintBox Box;

    int HeaderHeight = 0;  // y where the first row begins
    int HalfLine = 0;
    int TimeAxisLeft = 0;  // x where the time area begins

    // The period after the window rules, and the moments at the left and
    // right edge of the time area.
    TDateTime PeriodStart = 0;
    TDateTime PeriodEnd = 0;
    TDateTime ViewStart = 0;
    TDateTime ViewEnd = 0;
    int HourZoom = 0;  // 0: day view

    // Day view: the width of a day's column.
    double DayWidth = 0;

    // Hour view: hours shown; of them, the hours of the first day and of
    // the day after (0: one day only), as the offset stood before the step
    // rules moved the period over midnight; the hour offset after them.
    int Hours = 0;
    int FirstDayHours = 0;
    int NextDayHours = 0;
    int HourOffset = 0;

    // Per view object, in list order.
    std::vector<RowPlace> Rows;
    int LastIndex = -1;  // the last view object's index
    int BottomRow = -1;  // the last one the layout visited
};

// Applies the window rules to the period in `ws` and lays out the rows for
// a paint box of `box`'s size. With a canvas the label column is set from
// the fonts and the scale labels are measured (the canvas keeps its font);
// without one the label column stays as it is. Leaves in `ws` what the
// handlers read between paints: the period, ViewStart, ViewEnd, DayWidth,
// HeaderHeight, TimeAxisLeft, LastIndex, BottomRow, RowTops.
ChartLayout LayoutChart(Workspace& ws, PaintBox box, Canvas* measure = nullptr);

}  // namespace chartlog
