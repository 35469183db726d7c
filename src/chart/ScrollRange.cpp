/*
 * Picks the vertical scroll bar's maximum from the own-row count; only a removal keeps the full
 * count.
 */
#include "chart/ScrollRange.h"

#include "chart/VerticalScroll.h"

namespace chartlog {

int VScrollMaxAfter(const Workspace& ws, RowsChange change) {
    const int rows = OwnRowCount(ws);
    return change == RowsChange::Removed ? rows : rows - 1;
}

}  // namespace chartlog
