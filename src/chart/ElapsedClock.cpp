#include "chart/ElapsedClock.h"

#include <algorithm>

namespace chartlog {

void ElapsedClock::Sync(const Workspace& ws) {
    const THistEntry* table = ws.Table.Data();
    const int count = table ? ws.HistCount : 0;
    const bool sameTable = built_ && table_ == table && generation_ == ws.Table.Generation();
    if (sameTable && count == histCount_) return;
    if (sameTable && count > histCount_) {
        Scan(ws, histCount_);
        histCount_ = count;
        return;
    }
    table_ = table;
    generation_ = ws.Table.Generation();
    histCount_ = count;
    built_ = true;
    changes_.clear();
    latestWall_ = 0;
    if (ws.TimesRising) {
        // No time falls: nothing to find; an append goes on from the last time.
        for (int k = count - 1; k >= 0; --k)
            if (table[k].Time > 0) {
                latestWall_ = table[k].Time;
                break;
            }
        return;
    }
    Scan(ws, 0);
}

void ElapsedClock::Scan(const Workspace& ws, int from) {
    const THistEntry* table = ws.Table.Data();
    for (int k = from; k < ws.HistCount; ++k) {
        const TDateTime t = table[k].Time;
        if (!(t > 0)) continue;  // no valid time: not on the clock
        if (t >= latestWall_) {
            latestWall_ = t;
        } else if (latestWall_ - t <= kClockChange) {
            changes_.push_back({k, latestWall_, t});
            latestWall_ = t;
        }
        // Further behind: a line out of place.
    }
}

TDateTime ElapsedClock::ShiftAt(int pos) const {
    const auto after = std::upper_bound(changes_.begin(), changes_.end(), pos,
                                        [](int p, const Change& c) { return p < c.Pos; });
    return static_cast<TDateTime>(after - changes_.begin()) * kClockChange;
}

TDateTime ElapsedClock::FromWall(TDateTime wall, Pass pass) const {
    const size_t n = changes_.size();
    if (pass == Pass::First) {
        for (size_t i = 0; i < n; ++i)
            if (wall <= changes_[i].Before) return wall + static_cast<TDateTime>(i) * kClockChange;
        return wall + static_cast<TDateTime>(n) * kClockChange;
    }
    for (size_t i = n; i > 0; --i)
        if (wall >= changes_[i - 1].After) return wall + static_cast<TDateTime>(i) * kClockChange;
    return wall;
}

}  // namespace chartlog
