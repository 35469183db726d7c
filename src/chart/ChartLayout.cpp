/*
 * Lays out one paint: it sets the label column when a canvas is given, derives the header height
 * from the line height, and chooses the day or hour layout by HourZoom. It then copies the period
 * and view edges, places the rows, and writes back into the workspace what the handlers read
 * between paints.
 */
#include "chart/ChartLayout.h"

#include "chart/RowLayout.h"
#include "chart/TimeWindow.h"
#include "model/Workspace.h"

namespace chartlog {

namespace {

void LayoutDays(Workspace& ws, ChartLayout& l) {
    const int n = ApplyDayViewRule(ws);
    // The width left after the label column and n pixels is shared by n+1 columns, plus 1; with
    // width 1000, TimeAxisLeft 200 and n 6, each column is 794/7+1, about 114.4.
    ws.DayWidth = static_cast<double>(l.Box.Width - ws.TimeAxisLeft - n) / (n + 1) + 1;
    l.DayWidth = ws.DayWidth;
}

void LayoutHours(Workspace& ws, ChartLayout& l) {
    const int q = HoursShown(ws.HourZoom);
    NormaliseHourOffset(ws);
    // How the hours split between the two days goes by the offset the step
    // left (24 included), before the step rules turn it over midnight.
    int f = 24 - ws.HourOffset;
    int a = q - f;
    // With one hour shown, it counts for the first day alone.
    if (q == 1) {
        f = 1;
        a = 0;
    }
    // a equals q only when f is 0 (offset 24); then every hour goes to the first day; for q 6 and
    // offset 20, f is 4 and a is 2.
    if (a == q) {
        f = q;
        a = 0;
    }
    ApplyHourStepRules(ws);
    // The step is cleared once the step rules have run.
    ws.HourStep = 0;
    l.Hours = q;
    l.FirstDayHours = f;
    l.NextDayHours = a;
    l.HourOffset = ws.HourOffset;
}

}  // namespace

ChartLayout LayoutChart(Workspace& ws, PaintBox box, Canvas* measure) {
    ChartLayout l;
    l.Box = box;
    if (measure) SetLabelColumn(ws, *measure, box.Width);
    l.HalfLine = ws.LineHeight / 2;
    l.HeaderHeight = 4 * ws.LineHeight + 2 * l.HalfLine;
    ws.HeaderHeight = l.HeaderHeight;
    l.TimeAxisLeft = ws.TimeAxisLeft;

    l.HourZoom = ws.HourZoom;
    if (ws.HourZoom == 0)
        LayoutDays(ws, l);
    else
        LayoutHours(ws, l);
    l.PeriodStart = ws.PeriodStart;
    l.PeriodEnd = ws.PeriodEnd;
    l.ViewStart = ws.ViewStart;
    l.ViewEnd = ws.ViewEnd;

    LayoutRowPlaces(ws, l, measure);
    ws.LastIndex = l.LastIndex;
    ws.BottomRow = l.BottomRow;
    // One top per row, with -1 for objects that have no row of their own.
    ws.RowTops.resize(l.Rows.size());
    for (size_t i = 0; i < l.Rows.size(); ++i) ws.RowTops[i] = l.Rows[i].Top;
    return l;
}

}  // namespace chartlog
