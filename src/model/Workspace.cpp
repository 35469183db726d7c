/*
 * Manages the history table's memory as one address-space reservation that is committed from the
 * front as it grows, and maps view objects to drawing rows. Reserve fixes the capacity, Grow and
 * Shrink commit or decommit pages at the end, and Release or LeaveToExit drop the table. Each
 * replacement takes a new value from a process-wide counter, so Generation() changes.
 */
#include "model/Workspace.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <new>
#include <utility>

#include "platform/AddressSpace.h"

namespace chartlog {

namespace {

std::atomic<bool> leaveAllToExit{false};
std::atomic<std::uint64_t> generations{0};

size_t RoundUp(size_t bytes, size_t unit) {
    return (bytes + unit - 1) / unit * unit;
}

size_t PageUp(size_t bytes) {
    return RoundUp(bytes, MemoryPageSize());
}

}  // namespace

void HistTable::Allocate(size_t room) {
    // A room of 0 still reserves one entry and commits none.
    if (!Reserve(room ? room : 1) || !Grow(room)) throw std::bad_alloc();
}

bool HistTable::Reserve(size_t capacity) {
    Release();
    // Halving the limit keeps the multiplication below from overflowing.
    if (capacity > SIZE_MAX / sizeof(THistEntry) / 2) return false;
    const size_t wanted = std::max(capacity * sizeof(THistEntry), size_t{1});
    unit_ = CommitUnit(wanted);
    const size_t bytes = RoundUp(wanted, unit_);
    void* p = ReserveAddressSpace(bytes);
    if (!p) return false;
    data_ = static_cast<THistEntry*>(p);
    bytes_ = bytes;
    capacity_ = capacity;
    generation_ = ++generations;
    return true;
}

bool HistTable::Grow(size_t entries) {
    if (entries <= room_) return true;
    if (!data_ || entries > capacity_) return false;
    // Committing starts at the page after the current room, since the page holding room_ is
    // already committed.
    const size_t from = PageUp(room_ * sizeof(THistEntry));
    const size_t to = std::min(bytes_, RoundUp(entries * sizeof(THistEntry), unit_));
    if (to > from && !CommitMemory(reinterpret_cast<char*>(data_) + from, to - from)) return false;
    // Whole units are committed, so room_ can exceed the request but never capacity_.
    room_ = std::min(capacity_, to / sizeof(THistEntry));
    return true;
}

void HistTable::Shrink(size_t entries) {
    if (entries >= room_) return;
    const size_t keep = PageUp(entries * sizeof(THistEntry));
    const size_t committed = PageUp(room_ * sizeof(THistEntry));
    if (committed > keep) DecommitMemory(reinterpret_cast<char*>(data_) + keep, committed - keep);
    // Entries that share the last kept page stay within room_.
    room_ = std::min(room_, keep / sizeof(THistEntry));
}

HistTable::~HistTable() {
    if (leaveAllToExit)
        LeaveToExit();
    else
        Release();
}

void HistTable::LeaveAllToExit() {
    leaveAllToExit = true;
}

void HistTable::Release() {
    if (data_) ReleaseAddressSpace(data_, bytes_);
    LeaveToExit();
}

void HistTable::LeaveToExit() {
    data_ = nullptr;
    capacity_ = room_ = bytes_ = unit_ = 0;
    Mark = HistLoadMark{};
    generation_ = ++generations;
}

void HistTable::Swap(HistTable& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(capacity_, other.capacity_);
    std::swap(room_, other.room_);
    std::swap(bytes_, other.bytes_);
    std::swap(unit_, other.unit_);
    std::swap(Mark, other.Mark);
    // Both tables get new generations, since both now hold different entries.
    generation_ = ++generations;
    other.generation_ = ++generations;
}

// For example, an object whose MainObj names the view object at index 2 draws in row 2. A name not
// in the view leaves the object in its own row.
int Workspace::DrawingRow(int i) const {
    const THistObj& o = HistObjs[i];
    if (o.MainObj.empty()) return i;
    int m = HistObjs.IndexOf(o.MainObj);
    return m >= 0 ? m : i;
}

}  // namespace chartlog
