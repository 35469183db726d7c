/*
 * Splits the laid-out chart into print pages. It collects the line just below each laid-out row's
 * separator as a possible break, sorted, and then fills pages in turn from the top. Pages after
 * the first leave room for the repeated header.
 */
#include "chart/PrintPages.h"

#include <algorithm>

#include "chart/Repaint.h"
#include "chart/ValueMapping.h"
#include "model/Workspace.h"

namespace chartlog {

PrintPages PagesOf(Workspace& ws, PaintBox box, int pageHeight) {
    const ChartLayout l = ApplyPaintState(ws, box);
    // Where a page may end: below a row's separator.
    std::vector<int> ends;
    for (int i = 0; i < ws.HistObjs.Count(); ++i) {
        const THistObj& o = ws.HistObjs[i];
        const int top = l.Rows[static_cast<size_t>(i)].Top;
        if (top >= 0 && RowHeight(o) >= 0) ends.push_back(top + RowHeight(o) + 1);
    }
    std::sort(ends.begin(), ends.end());
    const int header = ws.HeaderHeight + 1;
    PrintPages pages;
    int from = 0;
    while (from < box.Height) {
        int room = from == 0 ? pageHeight : pageHeight - header;
        if (room < 1) room = std::max(pageHeight, 1);  // a page lower than the header
        const int limit = std::min(from + room, box.Height);
        int to = limit;
        if (limit < box.Height) {
            const auto it = std::upper_bound(ends.begin(), ends.end(), limit);
            // The page breaks at the last row end that does not pass the limit, but only if that
            // end lies beyond both the page start and the header; otherwise the page is cut at the
            // limit.
            if (it != ends.begin() && *(it - 1) > std::max(from, header)) to = *(it - 1);
        }
        pages.push_back({from, to});
        from = to;
    }
    return pages;
}

}  // namespace chartlog
