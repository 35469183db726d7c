#include "model/Workspace.h"

#include <cstdlib>
#include <new>

namespace chartlog {

void HistTable::Allocate(size_t room) {
    // calloc: zeroed pages that cost memory only once an entry is written,
    // so the spare room for lines of objects outside the view stays free.
    Release();
    void* p = std::calloc(room ? room : 1, sizeof(THistEntry));
    if (!p) throw std::bad_alloc();
    data_.reset(static_cast<THistEntry*>(p));
    room_ = room;
    ++generation_;
}

void HistTable::Free::operator()(THistEntry* p) const {
    std::free(p);
}

void HistTable::Release() {
    data_.reset();
    room_ = 0;
    ++generation_;
}

int Workspace::DrawingRow(int i) const {
    const THistObj& o = HistObjs[i];
    if (o.MainObj.empty()) return i;
    int m = HistObjs.IndexOf(o.MainObj);
    return m >= 0 ? m : i;
}

}  // namespace chartlog
