/*
 * Changes the chart's period (PeriodStart, PeriodEnd) or, when HourZoom is 1 to 5, the hour level
 * and HourOffset. HourZoom 0 is the day view: narrowing a period down to a point enters level 1,
 * and widening from level 1 returns to level 0. Accepted steps end in ApplyPaintState; refused
 * steps return false without painting.
 */
#include "chart/Zoom.h"

#include "chart/Repaint.h"
#include "model/Workspace.h"

namespace chartlog {

namespace {

// Hours the window's start moves when narrowing from level z to z + 1, so
// the window keeps its middle (the last step keeps its start).
int NarrowShift(int zoom) {
    // ZoomIn1BtClick subtracts the shift of the level it returns to, so narrowing and then
    // widening leaves HourOffset where it was: level 2 adds 4 going to 3, and 3 back to 2
    // subtracts 4.
    switch (zoom) {
        case 1:
            return 6;
        case 2:
            return 4;
        case 3:
            return 1;
        default:
            return 0;
    }
}

bool Repainted(Workspace& ws, PaintBox box) {
    ApplyPaintState(ws, box);
    return true;
}

}  // namespace

bool ZoomOut1BtClick(Workspace& ws, PaintBox box) {
    // Level 5 is the narrowest; nothing changes.
    if (ws.HourZoom >= 5) return false;
    // Both ends move in by one; once they meet or cross, the period becomes a single point. With
    // start 10 and end 11, they become 11 and 10, and then end is set to 11.
    if (ws.HourZoom == 0) {
        ws.PeriodStart += 1;
        ws.PeriodEnd -= 1;
        if (ws.PeriodEnd <= ws.PeriodStart) {
            ws.PeriodEnd = ws.PeriodStart;
            ws.HourZoom = 1;
            ws.HourOffset = 0;
        }
    } else {
        ws.HourOffset += NarrowShift(ws.HourZoom);
        ++ws.HourZoom;
    }
    return Repainted(ws, box);
}

bool ZoomeOut2BtClick(Workspace& ws, PaintBox box) {
    if (ws.HourZoom > 0) {
        // Jumps two levels, capped at 5; HourOffset is left as it is.
        ws.HourZoom = ws.HourZoom + 2 > 5 ? 5 : ws.HourZoom + 2;
        return Repainted(ws, box);
    }
    const double span = ws.PeriodEnd - ws.PeriodStart;
    // The step on each side depends on the span: 20 becomes 6, 10 becomes 6, and 4 becomes 2. A
    // span of 2 or less uses the single step instead.
    const int step = span > 15 ? 7 : span > 5 ? 2 : span > 2 ? 1 : 0;
    if (step == 0) return ZoomOut1BtClick(ws, box);
    ws.PeriodStart += step;
    ws.PeriodEnd -= step;
    return Repainted(ws, box);
}

bool ZoomIn1BtClick(Workspace& ws, PaintBox box) {
    // From level 1 this falls through to the day view with HourZoom 0.
    if (ws.HourZoom > 0) --ws.HourZoom;
    if (ws.HourZoom >= 1) {
        ws.HourOffset -= NarrowShift(ws.HourZoom);
        return Repainted(ws, box);
    }
    // A period collapsed to a point first widens to a span of 1.
    if (ws.PeriodStart == ws.PeriodEnd) {
        ws.PeriodEnd = ws.PeriodStart + 1;
        return Repainted(ws, box);
    }
    // Widening is refused from a span of 120 on, so one step can still exceed it: 119 becomes 121.
    if (ws.PeriodEnd - ws.PeriodStart < 120) {
        ws.PeriodStart -= 1;
        ws.PeriodEnd += 1;
        return Repainted(ws, box);
    }
    return false;
}

bool ZoomIn2BtClick(Workspace& ws, PaintBox box) {
    // In the hour view the large step is the single step.
    if (ws.HourZoom > 0) return ZoomIn1BtClick(ws, box);
    // Span grows by 14 per click; 119 becomes 133.
    if (ws.PeriodEnd - ws.PeriodStart < 120) {
        ws.PeriodStart -= 7;
        ws.PeriodEnd += 7;
        return Repainted(ws, box);
    }
    return false;
}

ScrollResult HScrollBarScroll(Workspace& ws, ScrollCode code, int scrollPos, PaintBox box) {
    if (code == ScrollCode::scTrack || code == ScrollCode::scEndScroll) return {};
    const double span = ws.PeriodEnd - ws.PeriodStart;
    const bool hours = ws.HourZoom >= 1;
    switch (code) {
        case ScrollCode::scLineUp:
            // Only line steps act on hours, setting HourStep to 1 up and 2 down. The page and
            // position codes move the period even in the hour view.
            if (hours) {
                ws.HourOffset -= 1;
                ws.HourStep = 1;
            } else {
                ws.PeriodStart -= 1;
            }
            break;
        case ScrollCode::scLineDown:
            if (hours) {
                ws.HourOffset += 1;
                ws.HourStep = 2;
            } else {
                ws.PeriodStart += 1;
            }
            break;
        case ScrollCode::scPageUp:
            // Moves by span + 1 so the windows do not overlap: start 10 and end 17 give start 18
            // and end 25 on page down.
            ws.PeriodStart -= span + 1;
            break;
        case ScrollCode::scPageDown:
            ws.PeriodStart += span + 1;
            break;
        case ScrollCode::scPosition:
            ws.PeriodStart += scrollPos - kHScrollMiddle;
            break;
        case ScrollCode::scTop:
            // With span 7 and start 10, the start becomes 4.
            ws.PeriodStart = ws.PeriodStart - span + 1;
            break;
        case ScrollCode::scBottom:
            ws.PeriodStart = ws.PeriodEnd - 1;
            break;
        case ScrollCode::scTrack:
        case ScrollCode::scEndScroll:
            break;
    }
    // Every code keeps the span by rebuilding the end from the new start.
    ws.PeriodEnd = ws.PeriodStart + span;
    ApplyPaintState(ws, box);
    return {true, true, kHScrollMax / 2};
}

}  // namespace chartlog
