/*
 * Turns the chosen period, hour zoom and hour offset into ViewStart and ViewEnd, the moments at
 * the chart's edges. The day view covers whole days from PeriodStart to 23:59:59 of PeriodEnd's
 * day. The hour view shows HoursShown hours from PeriodStart plus HourOffset, after the offset is
 * normalised and the step rules have moved the period over midnight.
 */
#include "chart/TimeWindow.h"

#include "model/Workspace.h"

namespace chartlog {

int HoursShown(int hourZoom) {
    switch (hourZoom) {
        case 1:
            return 24;
        case 2:
            return 12;
        case 3:
            return 4;
        case 4:
            return 2;
        case 5:
            return 1;
        default:
            return 0;
    }
}

void SetInitialPeriod(Workspace& ws, TDateTime today) {
    ws.PeriodStart = WholeDays(today) - 1;
    ws.PeriodEnd = ws.PeriodStart + 1;
}

int ApplyDayViewRule(Workspace& ws) {
    ws.PeriodStart = WholeDays(ws.PeriodStart);
    // A period from day 3 to day 5 returns 2 and ends the view at 23:59:59 of day 5. An end before
    // the start is pulled up to the start.
    int n = WholeDays(ws.PeriodEnd - ws.PeriodStart);
    if (n < 0) {
        ws.PeriodEnd = ws.PeriodStart;
        n = 0;
    }
    ws.ViewStart = ws.PeriodStart;
    ws.ViewEnd = WholeDays(ws.PeriodEnd) + EncodeTime(23, 59, 59);
    return n;
}

void NormaliseHourOffset(Workspace& ws) {
    if (ws.HourOffset < 0) ws.HourOffset += 24;
    if (ws.HourOffset > 24) ws.HourOffset -= 24;
}

void ApplyHourStepRules(Workspace& ws) {
    const int q = HoursShown(ws.HourZoom);
    if (ws.HourStep == 1) {
        if (ws.HourOffset == 23) ws.PeriodStart -= 1;
        if (ws.HourOffset == 0 || ws.HourOffset + q == 24) ws.PeriodEnd = ws.PeriodStart;
    }
    if (ws.HourStep == 2) {
        if (ws.HourOffset > 23) {
            ws.HourOffset = 0;
            if (q == 1) {
                ws.PeriodStart += 1;
                ws.PeriodEnd = ws.PeriodStart;
            }
        }
        if (ws.HourOffset == 0) ws.PeriodStart = ws.PeriodEnd;
        if (ws.HourOffset + q == 25) ws.PeriodEnd = ws.PeriodStart + 1;
    }
    if (ws.HourOffset > 23) ws.HourOffset = 0;
    // Offset 22 at zoom 3 shows 22:00 to 02:00 of the next day.
    ws.ViewStart = ws.PeriodStart + ws.HourOffset / 24.0;
    ws.ViewEnd = ws.ViewStart + q / 24.0;
}

void ApplyHourViewRule(Workspace& ws) {
    NormaliseHourOffset(ws);
    ApplyHourStepRules(ws);
}

}  // namespace chartlog
