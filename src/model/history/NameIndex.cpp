// Building the name index from the view list.
#include "model/history/NameIndex.h"

#include "platform/Ansi.h"

namespace chartlog::history {

NameIndex::NameIndex(const Workspace& ws) : upper_(AnsiUpperTable()) {
    // Sparse, so that a name outside the view nearly always meets an
    // empty slot at once; the keys alone stay within the first-level
    // cache.
    const auto names = static_cast<size_t>(ws.HistObjs.Count());
    size_t slots = 64;
    while (slots < 16 * names && slots < kSparseSlots) slots *= 2;
    while (slots < 2 * names) slots *= 2;
    keys_.assign(slots, 0);
    named_.resize(slots);
    mask_ = slots - 1;
    for (int i = 0; i < ws.HistObjs.Count(); ++i) {
        std::string up = AnsiUpperCase(ws.HistObjs[i].Name);
        const std::uint64_t key = Key(up.data(), up.size());
        size_t s = key & mask_;
        bool known = false;
        for (; keys_[s] != 0; s = (s + 1) & mask_)
            known = known || (keys_[s] == key && named_[s].Upper == up);
        if (known) continue;
        const std::uint64_t bit = Sieve(up.data(), up.size());
        sieve_[bit / 64] |= std::uint64_t{1} << (bit % 64);
        keys_[s] = key;
        named_[s] = {i, std::move(up)};
    }
}

}  // namespace chartlog::history
