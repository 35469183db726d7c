// The rows below the header: from TopRow, each view object with a row of its
// own gets its place, label, separator and (numeric rows) value scale, until
// the paint box is full.
#pragma once

#include <string>

#include "chart/ChartLayout.h"

namespace chartlog {

struct THistObj;
class Canvas;

// The rows' places for the layout `l` (its Box and HeaderHeight set): Rows,
// LastIndex and BottomRow. With a canvas the numeric rows' scale label
// widths are measured.
void LayoutRowPlaces(const Workspace& ws, ChartLayout& l, Canvas* measure);

// Draws the labels, separators and value scales of the laid-out rows.
void DrawRows(PaintContext& ctx, const ChartLayout& l);

// The height a paint box needs to show every row from TopRow whole, with
// the header above them (LineHeight measured); at most `limit`.
int HeightOfAllRows(const Workspace& ws, int limit);

// The label column for a paint box `boxWidth` wide, into TimeAxisLeft: the
// header's date column ("99.99.9999xxxx" in ChartFont), widened to the
// widest row label in DesFont plus 10, but to at most a third of the box;
// labels longer than that are drawn shortened with "\x85" (an ellipsis).
// Measured at every paint, so the column follows the fonts.
void SetLabelColumn(Workspace& ws, Canvas& c, int boxWidth);

// `text` (Windows-1252) cut and ended with an ellipsis to fit `room` pixels
// in the canvas font; unchanged when it fits.
std::string FitLabel(Canvas& c, const std::string& text, int room);

// The value scale of numeric row `o` whose bottom is at y; ty and th are the
// label's y and the label font's text height.
void DrawValueScale(PaintContext& ctx, const ChartLayout& l, const THistObj& o, int y, int ty,
                    int th);

}  // namespace chartlog
