// The readout under the mouse: the moment at the cursor's x and, for the
// row under the mouse, the value each of its objects had at that moment,
// written as the entry listing writes values.
#pragma once

#include <string>
#include <vector>

#include "chart/PaintBox.h"
#include "model/Listing.h"
#include "platform/DateTime.h"

namespace chartlog {

struct Workspace;
class ValueIndex;

struct ReadoutLine {
    std::string Label;  // the object's description (Windows-1252)
    std::string Value;  // Windows-1252
};

struct Readout {
    bool Shown = false;  // false outside the time area
    int X = 0;           // where the cursor line is drawn
    TDateTime Moment = 0;
    std::string MomentText;
    // The row's own object first, then those drawn into its row; empty
    // over the header and between rows.
    std::vector<ReadoutLine> Lines;
};

// The moment at x of the time axis, the inverse of the value drawing's
// time-to-x mapping.
TDateTime XToTime(const Workspace& ws, int boxWidth, int x);

// The moment under the cursor as shown: to the second in hour view, to the
// minute in day view (rounded to the nearest one).
TDateTime ReadoutMoment(const Workspace& ws, int boxWidth, int x);

// The lines for the objects of one row (as the listing gets them for a
// click) at moment `t`: each object's last entry at or before it. A pulse
// object is on only while its pulse lasts, or, given the cursor's x in a
// paint box `boxWidth` wide, where the chart draws its pulse.
std::vector<ReadoutLine> RowValues(const Workspace& ws, const ValueIndex& index,
                                   const ShowObjects& objs, TDateTime t, int x = -1,
                                   int boxWidth = 0);

// What the readout shows for the mouse at (x, y) of a paint box of `box`'s
// size, after a paint has laid out the rows. `index` must be synced with
// the table.
Readout ReadoutAt(const Workspace& ws, PaintBox box, const ValueIndex& index, int x, int y);

}  // namespace chartlog
