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

size_t PageUp(size_t bytes) {
    const size_t page = MemoryPageSize();
    return (bytes + page - 1) / page * page;
}

}  // namespace

void HistTable::Allocate(size_t room) {
    if (!Reserve(room ? room : 1) || !Grow(room)) throw std::bad_alloc();
}

bool HistTable::Reserve(size_t capacity) {
    Release();
    if (capacity > SIZE_MAX / sizeof(THistEntry) / 2) return false;
    const size_t bytes = PageUp(capacity * sizeof(THistEntry));
    void* p = ReserveAddressSpace(bytes ? bytes : MemoryPageSize());
    if (!p) return false;
    data_ = static_cast<THistEntry*>(p);
    bytes_ = bytes ? bytes : MemoryPageSize();
    capacity_ = capacity;
    generation_ = ++generations;
    return true;
}

bool HistTable::Grow(size_t entries) {
    if (entries <= room_) return true;
    if (!data_ || entries > capacity_) return false;
    const size_t from = PageUp(room_ * sizeof(THistEntry));
    const size_t to = PageUp(entries * sizeof(THistEntry));
    if (to > from && !CommitMemory(reinterpret_cast<char*>(data_) + from, to - from)) return false;
    room_ = std::min(capacity_, to / sizeof(THistEntry));
    return true;
}

void HistTable::Shrink(size_t entries) {
    if (entries >= room_) return;
    const size_t keep = PageUp(entries * sizeof(THistEntry));
    const size_t committed = PageUp(room_ * sizeof(THistEntry));
    if (committed > keep) DecommitMemory(reinterpret_cast<char*>(data_) + keep, committed - keep);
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
    capacity_ = room_ = bytes_ = 0;
    Mark = HistLoadMark{};
    generation_ = ++generations;
}

void HistTable::Swap(HistTable& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(capacity_, other.capacity_);
    std::swap(room_, other.room_);
    std::swap(bytes_, other.bytes_);
    std::swap(Mark, other.Mark);
    generation_ = ++generations;
    other.generation_ = ++generations;
}

int Workspace::DrawingRow(int i) const {
    const THistObj& o = HistObjs[i];
    if (o.MainObj.empty()) return i;
    int m = HistObjs.IndexOf(o.MainObj);
    return m >= 0 ? m : i;
}

}  // namespace chartlog
