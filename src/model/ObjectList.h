// An owning list of records with the lookup by name of the list boxes:
// letter case ignored, first match, -1 when absent. The project list keeps
// itself sorted by name; the view list keeps the user's order.
#pragma once

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/Ansi.h"

namespace chartlog {

template <class T>
class ObjectList {
public:
    explicit ObjectList(bool sorted = false) : sorted_(sorted) {}

    int Count() const { return static_cast<int>(items_.size()); }
    bool Empty() const { return items_.empty(); }
    T& operator[](int i) { return *items_[static_cast<size_t>(i)]; }
    const T& operator[](int i) const { return *items_[static_cast<size_t>(i)]; }
    T* At(int i) { return i >= 0 && i < Count() ? items_[static_cast<size_t>(i)].get() : nullptr; }

    // Appends, or inserts at its sorted place (after equal names); returns
    // the position.
    int Add(std::unique_ptr<T> item) {
        size_t pos = items_.size();
        if (sorted_) {
            auto it = std::upper_bound(items_.begin(), items_.end(), item->Name,
                                       [](std::string_view name, const std::unique_ptr<T>& p) {
                                           return AnsiCompareText(name, p->Name) < 0;
                                       });
            pos = static_cast<size_t>(it - items_.begin());
        }
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(pos), std::move(item));
        return static_cast<int>(pos);
    }
    void Insert(int pos, std::unique_ptr<T> item) {
        items_.insert(items_.begin() + pos, std::move(item));
    }
    std::unique_ptr<T> Take(int pos) {
        auto p = std::move(items_[static_cast<size_t>(pos)]);
        items_.erase(items_.begin() + pos);
        return p;
    }
    void Remove(int pos) { items_.erase(items_.begin() + pos); }
    void Move(int from, int to) {
        auto p = Take(from);
        Insert(to, std::move(p));
    }
    void Clear() { items_.clear(); }

    int IndexOf(std::string_view name) const {
        for (size_t i = 0; i < items_.size(); ++i)
            if (AnsiSameText(items_[i]->Name, name)) return static_cast<int>(i);
        return -1;
    }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    bool sorted_;
    std::vector<std::unique_ptr<T>> items_;
};

}  // namespace chartlog
