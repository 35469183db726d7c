// How a chart taller than a printed page is spread over several pages:
// breaks fall between rows, and every page after the first repeats the
// header (time axis and period) above its rows.
#pragma once

#include <vector>

#include "chart/PaintBox.h"

namespace chartlog {

// The chart's pixel rows [From, To) that one page shows below the header
// (the first page: from 0, the header included).
struct PrintPage {
    int From = 0;
    int To = 0;
};
using PrintPages = std::vector<PrintPage>;

// The pages for a chart of `box`'s size with every row from TopRow laid out
// (the paint state of that box is applied to `ws`), each `pageHeight` chart
// pixels high. A row taller than a page is cut where the page ends.
PrintPages PagesOf(Workspace& ws, PaintBox box, int pageHeight);

}  // namespace chartlog
