#include "model/ValueAt.h"

#include <algorithm>

namespace chartlog {

void ValueIndex::Sync(const Workspace& ws) {
    if (built_ && generation_ == ws.Table.Generation() && histCount_ == ws.HistCount &&
        table_ == ws.Table.Data())
        return;
    Build(ws);
}

void ValueIndex::Build(const Workspace& ws) {
    table_ = ws.Table.Data();
    generation_ = ws.Table.Generation();
    histCount_ = table_ ? ws.HistCount : 0;
    built_ = true;
    starts_.clear();
    positions_.clear();

    // Two passes, as the table itself is read: count per object, then fill.
    // Entries hold their object's place in the view list; anything beyond
    // it cannot be asked for.
    const int objects = ws.HistObjs.Count();
    auto indexed = [objects](const THistEntry& e) {
        return e.Time > 0 && e.ObjIdx >= 0 && e.ObjIdx < objects;
    };
    std::vector<std::int64_t> counts;
    for (int k = 0; k < histCount_; ++k) {
        const THistEntry& e = table_[k];
        if (!indexed(e)) continue;
        const auto i = static_cast<size_t>(e.ObjIdx);
        if (i >= counts.size()) counts.resize(i + 1, 0);
        ++counts[i];
    }
    starts_.assign(counts.size() + 1, 0);
    for (size_t i = 0; i < counts.size(); ++i) starts_[i + 1] = starts_[i] + counts[i];
    positions_.resize(static_cast<size_t>(starts_.back()));
    std::vector<std::int64_t> next(starts_.begin(), starts_.end() - 1);
    for (int k = 0; k < histCount_; ++k) {
        const THistEntry& e = table_[k];
        if (indexed(e)) positions_[static_cast<size_t>(next[static_cast<size_t>(e.ObjIdx)]++)] = k;
    }

    // File order is time order except where the clock went back an hour;
    // only an object whose times fall somewhere is sorted, stably, so equal
    // times keep their file order.
    const THistEntry* table = table_;
    auto earlier = [table](std::int32_t a, std::int32_t b) {
        return table[a].Time < table[b].Time;
    };
    for (size_t i = 0; i + 1 < starts_.size(); ++i) {
        const auto first = positions_.begin() + starts_[i];
        const auto last = positions_.begin() + starts_[i + 1];
        if (!std::is_sorted(first, last, earlier)) std::stable_sort(first, last, earlier);
    }
}

int ValueIndex::LastAtOrBefore(int objIdx, TDateTime t) const {
    if (objIdx < 0 || static_cast<size_t>(objIdx) + 1 >= starts_.size()) return -1;
    const auto first = positions_.begin() + starts_[static_cast<size_t>(objIdx)];
    const auto last = positions_.begin() + starts_[static_cast<size_t>(objIdx) + 1];
    const THistEntry* table = table_;
    const auto after = std::upper_bound(
        first, last, t, [table](TDateTime v, std::int32_t k) { return v < table[k].Time; });
    return after == first ? -1 : *(after - 1);
}

int ValueIndex::Count(int objIdx) const {
    if (objIdx < 0 || static_cast<size_t>(objIdx) + 1 >= starts_.size()) return 0;
    return static_cast<int>(starts_[static_cast<size_t>(objIdx) + 1] -
                            starts_[static_cast<size_t>(objIdx)]);
}

std::span<const std::int32_t> ValueIndex::Entries(int objIdx) const {
    if (objIdx < 0 || static_cast<size_t>(objIdx) + 1 >= starts_.size()) return {};
    const auto first = static_cast<size_t>(starts_[static_cast<size_t>(objIdx)]);
    const auto last = static_cast<size_t>(starts_[static_cast<size_t>(objIdx) + 1]);
    return {positions_.data() + first, last - first};
}

}  // namespace chartlog
