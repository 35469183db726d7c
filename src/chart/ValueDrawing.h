// Draws the history table into the laid-out rows: for each entry the piece
// of its object's row it closes, then each object's final segment up to the
// right edge or the present moment.
#pragma once

#include "chart/ChartLayout.h"

namespace chartlog {

// Draws into the rows of layout `l`. The brush colour is the same
// afterwards; the pen keeps the colour of the last drawing.
void DrawValues(PaintContext& ctx, const ChartLayout& l);

}  // namespace chartlog
