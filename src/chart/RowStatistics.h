// The statistics of a chart row over a period: for numeric objects the
// minimum, maximum, time-weighted mean, last value and number of entries;
// for state and switch objects the time spent in each state and how often
// it was entered. Found through the per-object index (the entries inside
// the period and the one before it), not by walking the table.
//
// The rules, for each object of the row:
// - Each value holds from its entry until the object's next entry; the
//   value of the last entry before the period holds from the period's start.
//   Before an object's first entry it has no value: that time counts for
//   nothing (the mean is taken over the time with a value).
// - Time is taken on the elapsed scale (ElapsedClock): the autumn hour that
//   the file holds twice counts twice.
// - The period is [From, To); nothing counts after Now, and entries after
//   Now are left out. Entries counted: From <= time < To and time <= Now.
// - Minimum and maximum: over the counted entries' values and the value
//   carried in, when that one holds for some time in the period.
// - State objects (every kind but 'N'): a value is a state. A pulse object
//   (a two-state object with bit 0 of Bi and a pulse time Allv, a bell) is
//   in its positive state only for the pulse time after each entry, as the
//   chart draws it, then in state 0. A state is entered where it begins
//   inside the period: an entry with another value than the one before (or
//   the object's first), every pulse, the end of a pulse.
// - States are named by the text the entry listing shows (the state text of
//   the object's States field, else the number); values with the same text
//   are one state. A 'U' object lists every state of its States field, also
//   those it never took, then any other value it took.
#pragma once

#include <string>
#include <vector>

#include "model/Listing.h"
#include "model/Workspace.h"

namespace chartlog {

class ElapsedClock;
class ValueIndex;

// Wall-clock moments as the chart uses them.
struct StatsPeriod {
    TDateTime From = 0;
    TDateTime To = 0;   // not included
    TDateTime Now = 0;  // nothing counts after it
};

struct StateShare {
    double Value = 0;    // the state's number (the smallest of those named alike)
    std::string Text;    // Windows-1252
    TDateTime Time = 0;  // days spent in it in the period (elapsed)
    int Entered = 0;
};

struct ObjectStatistics {
    int ObjIdx = -1;
    std::string Name;   // Windows-1252
    std::string Descr;  // Windows-1252
    ObjKind Kind = ObjKind::Blank;
    int Decimals = 0;
    bool IsState = false;  // states below; otherwise only the numbers

    int Entries = 0;        // entries counted
    bool HasValue = false;  // Min, Max and Last hold values
    double Min = 0, Max = 0;
    double Last = 0;       // the value at the end of the period (or at Now)
    bool HasMean = false;  // false when no value held for any time
    double Mean = 0;
    TDateTime Covered = 0;  // days of the period with a value
    std::vector<StateShare> States;
};

struct RowStatistics {
    TDateTime From = 0;  // the period as asked (wall clock)
    // Where counting stopped: To, or Now when that is earlier (never before From).
    TDateTime End = 0;
    TDateTime Span = 0;  // elapsed days from From to End
    // The row's own object first, then those drawn into its row.
    std::vector<ObjectStatistics> Objects;
};

// The statistics of the objects of one row, as RowClickObjects or
// ShowObjectsFor give them. `index` and `clock` must be synced with the
// table.
RowStatistics ComputeRowStatistics(const Workspace& ws, const ValueIndex& index,
                                   const ElapsedClock& clock, const ShowObjects& objs,
                                   const StatsPeriod& period);

// Every row of the view in row order: each object with a row of its own and
// the objects drawn into it (as the entry listing takes them).
std::vector<RowStatistics> ComputeViewStatistics(const Workspace& ws, const ValueIndex& index,
                                                 const ElapsedClock& clock,
                                                 const StatsPeriod& period);

}  // namespace chartlog
