/*
 * Keeps the list of clock changes in step with the history table and maps wall-clock times onto
 * the elapsed scale. Sync rebuilds from scratch when the table pointer or generation differs or
 * the count shrank, and otherwise hands only the appended entries to Scan. Scan carries
 * latestWall_ and orderly_ across calls, so a later read picks up where the last one stopped.
 */
#include "chart/ElapsedClock.h"

namespace chartlog {

void ElapsedClock::Sync(const Workspace& ws) {
    const THistEntry* table = ws.Table.Data();
    const int count = table ? ws.HistCount : 0;
    const bool sameTable = built_ && table_ == table && generation_ == ws.Table.Generation();
    if (sameTable && count == histCount_) return;
    if (sameTable && count > histCount_) {
        Scan(table, histCount_, count);
        histCount_ = count;
        return;
    }
    table_ = table;
    generation_ = ws.Table.Generation();
    histCount_ = count;
    built_ = true;
    changes_.clear();
    latestWall_ = 0;
    orderly_ = true;
    if (ws.TimesRising) {
        // No time falls: nothing to find; an append goes on from the last time.
        for (int k = count - 1; k >= 0; --k)
            if (table[k].Time > 0) {
                latestWall_ = table[k].Time;
                break;
            }
        return;
    }
    Scan(table, 0, count);
}

void ElapsedClock::Scan(const THistEntry* table, int from, int to) {
    for (int k = from; k < to; ++k) {
        const TDateTime t = table[k].Time;
        if (!(t > 0)) {  // no valid time: not on the clock
            if (latestWall_ > 0) orderly_ = false;
            continue;
        }
        if (t >= latestWall_) {
            latestWall_ = t;
        } else if (latestWall_ - t <= kClockChange) {
            if (!changes_.empty() && t <= changes_.back().Before) orderly_ = false;
            changes_.push_back({k, latestWall_, t});
            latestWall_ = t;
        } else {
            orderly_ = false;  // a line out of place
        }
    }
}

TDateTime ElapsedClock::FromWall(TDateTime wall, Pass pass) const {
    const size_t n = changes_.size();
    if (pass == Pass::First) {
        for (size_t i = 0; i < n; ++i)
            if (wall <= changes_[i].Before) return wall + static_cast<TDateTime>(i) * kClockChange;
        return wall + static_cast<TDateTime>(n) * kClockChange;
    }
    // Last pass: scanning from the newest change back, the first change whose After is at or
    // before wall adds one hour for itself and one for each earlier change.
    for (size_t i = n; i > 0; --i)
        if (wall >= changes_[i - 1].After) return wall + static_cast<TDateTime>(i) * kClockChange;
    return wall;
}

}  // namespace chartlog
