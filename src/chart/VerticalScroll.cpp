/*
 * Moves TopRow, the index of the first view object laid out, for the vertical scroll bar and the
 * mouse wheel, then repaints. Objects with an empty MainObj are own rows; NextOwnRow and
 * PrevOwnRow step between them. The wheel and most bar codes use these steps, but a line up moves
 * by one index. Every accepted move ends in ApplyPaintState through Repainted.
 */
#include "chart/VerticalScroll.h"

#include <algorithm>

#include "chart/Repaint.h"
#include "chart/ValueMapping.h"
#include "model/Workspace.h"

namespace chartlog {

namespace {

bool OwnRow(const Workspace& ws, int i) {
    return ws.HistObjs[i].MainObj.empty();
}

ScrollResult Repainted(Workspace& ws, PaintBox box) {
    ApplyPaintState(ws, box);
    return {true, true, ws.TopRow};
}

}  // namespace

int OwnRowCount(const Workspace& ws) {
    int count = 0;
    for (int i = 0; i < ws.HistObjs.Count(); ++i)
        if (OwnRow(ws, i)) ++count;
    // The result is at least 2 even with zero or one own rows; one own row gives 2.
    return std::max(count, 2);
}

int NextOwnRow(const Workspace& ws, int i) {
    const int n = ws.HistObjs.Count();
    if (n == 0) return 0;
    // The search stops before LastIndex, so LastIndex is returned even when that object is not an
    // own row. The j >= 0 test lets a negative i work: i = -5 starts at -4 and skips to 0.
    for (int j = i + 1; j < ws.LastIndex && j < n; ++j)
        if (j >= 0 && OwnRow(ws, j)) return j;
    return ws.LastIndex;
}

int PrevOwnRow(const Workspace& ws, int i) {
    const int n = ws.HistObjs.Count();
    // The start is clamped to n - 1, so an i past the list searches from its end. Row 0 is never
    // tested and is the fallback; an empty list gives 0.
    for (int j = std::min(i - 1, n - 1); j >= 1; --j)
        if (OwnRow(ws, j)) return j;
    return 0;
}

ScrollResult VScrollBarScroll(Workspace& ws, ScrollCode code, int scrollPos, PaintBox box) {
    const int n = ws.HistObjs.Count();
    switch (code) {
        case ScrollCode::scTrack:
            // Dragging the thumb changes nothing and paints nothing; only the final position
            // arrives as scPosition.
            return {};
        case ScrollCode::scEndScroll:
            return {false, true, ws.TopRow};
        case ScrollCode::scLineUp:
            // Steps back by one index, not to the previous own row.
            if (ws.TopRow > 0) --ws.TopRow;
            break;
        case ScrollCode::scLineDown:
            if (ws.LastIndex > ws.TopRow) ws.TopRow = NextOwnRow(ws, ws.TopRow);
            break;
        case ScrollCode::scPageUp:
            if (ws.TopRow >= 1 && ws.TopRow < n) {
                // Room is the box height minus the current top row; own rows above are subtracted
                // until room goes negative. With height 300, a top row of 100 and rows of 80
                // above, room goes 200, 120, 40, -40, so TopRow moves up three rows.
                long long room = box.Height - RowHeight(ws.HistObjs[ws.TopRow]);
                while (ws.TopRow > 0 && room >= 0) {
                    --ws.TopRow;
                    if (OwnRow(ws, ws.TopRow)) room -= RowHeight(ws.HistObjs[ws.TopRow]);
                }
            }
            break;
        case ScrollCode::scPageDown:
            // The row laid out last becomes the first.
            ws.TopRow = ws.BottomRow;
            break;
        case ScrollCode::scPosition:
            ws.TopRow = scrollPos;
            break;
        case ScrollCode::scTop:
            ws.TopRow = 0;
            break;
        case ScrollCode::scBottom:
            ws.TopRow = PrevOwnRow(ws, ws.LastIndex);
            break;
    }
    // Clamps every result, including a raw scPosition, into 0..LastIndex.
    if (ws.TopRow > ws.LastIndex) ws.TopRow = ws.LastIndex;
    if (ws.TopRow < 0) ws.TopRow = 0;
    return Repainted(ws, box);
}

ScrollResult FormMouseWheelDown(Workspace& ws, PaintBox box) {
    ws.TopRow = NextOwnRow(ws, ws.TopRow);
    return Repainted(ws, box);
}

ScrollResult FormMouseWheelUp(Workspace& ws, PaintBox box) {
    ws.TopRow = PrevOwnRow(ws, ws.TopRow);
    return Repainted(ws, box);
}

}  // namespace chartlog
