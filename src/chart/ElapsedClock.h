// Time as it passed, along the history table. The file holds local
// wall-clock times, so where the clock went back an hour in autumn the hour
// repeats, and only the order of the lines tells its two passes apart. The
// elapsed scale counts that hour twice: an entry's elapsed moment is its
// time plus one hour for every change of the clock before it in the file.
// Durations taken on this scale are those that really passed (the autumn
// day has 25 hours); without a change in the table it is the wall clock.
//
// A change of the clock is where the times of the entries (all of them, in
// file order) fall by at most an hour behind the latest one before. A time
// further behind is a line out of place, not a change: it keeps its time
// and moves nothing. A time ahead of the file's clock moves the latest time
// on, so a change behind it is not seen (the file is then taken by its wall
// clock, as the chart takes it). The clock going forward in spring leaves
// no trace in a file: that day counts 24 hours.
#pragma once

#include <cstdint>
#include <vector>

#include "model/Workspace.h"

namespace chartlog {

// What one change of the clock adds to the elapsed scale.
inline constexpr TDateTime kClockChange = 1.0 / 24;

class ElapsedClock {
public:
    // Finds the changes when the table was loaded since the last call; after
    // an appending load it reads only the new entries.
    void Sync(const Workspace& ws);

    struct Change {
        int Pos;  // table position of the first entry after it
        // The stretch of wall-clock time the file holds twice: from the
        // first time after the change to the latest before it.
        TDateTime Before;  // the latest time before it
        TDateTime After;   // the time of that first entry
    };
    const std::vector<Change>& Changes() const { return changes_; }

    // What the changes before table position `pos` add to its time.
    TDateTime ShiftAt(int pos) const {
        size_t n = 0;  // a few changes, one a year: counted, not searched
        while (n < changes_.size() && changes_[n].Pos <= pos) ++n;
        return static_cast<TDateTime>(n) * kClockChange;
    }

    // True when the entries are in order but for the repeated hours: the
    // file's order is the elapsed order (no time lies more than an hour
    // behind one before it, no entry without a time (0 or less) follows one
    // with a time), and each repeated stretch lies after the one before.
    // Then only entries whose times lie in a stretch [After, Before] are out
    // of elapsed order when taken by time.
    bool Orderly() const { return orderly_; }

    // What all changes add: no entry's elapsed moment lies further than this
    // after its time.
    TDateTime MaxShift() const { return static_cast<TDateTime>(changes_.size()) * kClockChange; }

    // The elapsed moment of a wall-clock time. Inside an hour the file holds
    // twice, First takes its first pass and Last its second: First the
    // earliest stretch between changes whose times reach up to the moment,
    // Last the latest whose times begin at or before it.
    enum class Pass { First, Last };
    TDateTime FromWall(TDateTime wall, Pass pass) const;

private:
    void Scan(const THistEntry* table, int from, int to);

    const THistEntry* table_ = nullptr;
    bool built_ = false;
    std::uint64_t generation_ = 0;
    int histCount_ = 0;
    TDateTime latestWall_ = 0;  // the latest time read since the last change
    bool orderly_ = true;
    std::vector<Change> changes_;
};

}  // namespace chartlog
