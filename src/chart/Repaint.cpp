#include "chart/Repaint.h"

#include "chart/RowLayout.h"
#include "chart/TimeAxis.h"
#include "chart/TimeWindow.h"
#include "model/Workspace.h"
#include "platform/Canvas.h"
#include "platform/Convert.h"

namespace chartlog {

namespace {

void SetHeader(Workspace& ws) {
    ws.HalfLine = ws.LineHeight / 2;
    ws.HeaderHeight = 4 * ws.LineHeight + 2 * ws.HalfLine;
}

}  // namespace

void Repaint(PaintContext& ctx) {
    Workspace& ws = ctx.Ws;
    Canvas& c = ctx.C;
    SetLabelColumn(ws, c, ctx.Box.Width);
    c.Font = ws.ChartFont;
    c.BrushColor = clWhite;
    c.FillClip();
    c.Pen = TPen{clSilver, 1, PenStyle::Solid};
    SetHeader(ws);
    if (ws.HourZoom == 0)
        DrawDayAxis(ctx);
    else
        DrawHourAxis(ctx, ws.HourZoom);

    const std::uint8_t style = c.Font.Style;
    c.Font.Style = style | fsBold;
    c.MoveTo(0, ws.HeaderHeight);
    c.LineTo(ctx.Box.Width, ws.HeaderHeight);
    c.TextOut(5, ws.HalfLine, DateToStr(ws.PeriodStart, ws.FmtSettings));
    c.TextOut(5, ws.LineHeight + ws.HalfLine, "bis");
    c.TextOut(5, 2 * ws.LineHeight + ws.HalfLine, DateToStr(ws.PeriodEnd, ws.FmtSettings));
    c.Font.Style = style & ~fsBold;

    LayoutRows(ctx);
}

void ApplyPaintState(Workspace& ws, PaintBox box) {
    SetHeader(ws);
    if (ws.HourZoom == 0) {
        const int n = ApplyDayViewRule(ws);
        ws.DayWidth = static_cast<double>(box.Width - ws.TimeAxisLeft - n) / (n + 1) + 1;
    } else {
        ApplyHourViewRule(ws);
        ws.HourStep = 0;
    }
    LayoutRowsState(ws, box.Height);
}

void MeasureChartText(Workspace& ws, Canvas& c) {
    c.Font = ws.ChartFont;
    ws.LineHeight = c.TextHeight("H");
    ws.CharWidth = c.TextWidth("A");
    ws.TimeAxisLeft = c.TextWidth("99.99.9999xxxx");
}

}  // namespace chartlog
