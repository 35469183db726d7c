/*
 * Lays the chart out first, then draws the white background, the day or hour time axis, the bold
 * period header, the rows and their values from that layout. ApplyPaintState gets the same layout
 * without drawing, and MeasureChartText stores font metrics in the workspace.
 */
#include "chart/Repaint.h"

#include "chart/RowLayout.h"
#include "chart/TimeAxis.h"
#include "chart/ValueDrawing.h"
#include "model/Texts.h"
#include "model/Workspace.h"
#include "platform/Canvas.h"
#include "platform/Convert.h"

namespace chartlog {

ChartLayout Repaint(PaintContext& ctx) {
    const ChartLayout l = LayoutChart(ctx.Ws, ctx.Box, &ctx.C);
    const Workspace& ws = ctx.Ws;
    Canvas& c = ctx.C;
    c.Font = ws.ChartFont;
    c.BrushColor = clWhite;
    c.FillClip();
    c.Pen = TPen{clSilver, 1, PenStyle::Solid};
    // A HourZoom of zero selects the day axis; any other value selects the hour axis.
    if (l.HourZoom == 0)
        DrawDayAxis(ctx, l);
    else
        DrawHourAxis(ctx, l);

    const std::uint8_t style = c.Font.Style;
    c.Font.Style = style | fsBold;
    c.MoveTo(0, l.HeaderHeight);
    c.LineTo(l.Box.Width, l.HeaderHeight);
    c.TextOut(5, l.HalfLine, DateToStr(l.PeriodStart, ws.FmtSettings));
    c.TextOut(5, ws.LineHeight + l.HalfLine, text::PeriodTo);
    c.TextOut(5, 2 * ws.LineHeight + l.HalfLine, DateToStr(l.PeriodEnd, ws.FmtSettings));
    // Clears bold rather than restoring the saved style, so a bold ChartFont ends up not bold.
    c.Font.Style = style & ~fsBold;

    // Rows come before values, so the values are drawn over the row separators and scales.
    DrawRows(ctx, l);
    DrawValues(ctx, l);
    return l;
}

ChartLayout ApplyPaintState(Workspace& ws, PaintBox box) {
    // No canvas is passed, so the scale label widths stay unmeasured.
    return LayoutChart(ws, box);
}

void MeasureChartText(Workspace& ws, Canvas& c) {
    c.Font = ws.ChartFont;
    ws.LineHeight = c.TextHeight("H");
    ws.CharWidth = c.TextWidth("A");
    ws.TimeAxisLeft = c.TextWidth("99.99.9999xxxx");
}

}  // namespace chartlog
