// The vertical scroll bar's range over the view's rows: the maximum it takes
// when the rows change. The chart page shows what the workspace holds
// (Workspace::VScrollMax) when it is refilled or shown again.
#pragma once

namespace chartlog {

struct Workspace;

// What changed the view's rows.
enum class RowsChange { ViewRead, Added, Removed };

// The vertical bar's maximum after `change`, from the own-row count: the
// count minus 1 after a view was read or objects were added, the count
// itself after an object was removed.
int VScrollMaxAfter(const Workspace& ws, RowsChange change);

}  // namespace chartlog
