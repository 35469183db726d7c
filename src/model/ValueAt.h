// The value an object had at a moment, found without walking the history
// table: per view object the table positions of its entries in time order,
// built once for each loaded table, then a binary search per question.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/Workspace.h"

namespace chartlog {

class ValueIndex {
public:
    // Builds the index when the table was loaded (or released) since the
    // last call; otherwise costs a comparison.
    void Sync(const Workspace& ws);

    // Position in the table of the last entry of view object `objIdx` at or
    // before `t` (entries with equal times: the later in the file), or -1
    // when there is none. Entries without a valid time (0 or less) are left
    // out, as the listing leaves them out.
    int LastAtOrBefore(int objIdx, TDateTime t) const;

    // Entries of `objIdx` in the index.
    int Count(int objIdx) const;

    // The table positions of `objIdx`'s entries in the index's order (time,
    // then file order); empty for an object without entries.
    std::span<const std::int32_t> Entries(int objIdx) const;

private:
    void Build(const Workspace& ws);

    const THistEntry* table_ = nullptr;
    bool built_ = false;
    std::uint64_t generation_ = 0;
    int histCount_ = 0;
    // Entries of object i: positions_[starts_[i] .. starts_[i + 1]).
    std::vector<std::int64_t> starts_;
    std::vector<std::int32_t> positions_;
};

}  // namespace chartlog
