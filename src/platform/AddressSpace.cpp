#include "platform/AddressSpace.h"

#include <cstdint>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace chartlog {

#ifdef _WIN32

size_t MemoryPageSize() {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwPageSize;
}

size_t CommitUnit(size_t) {
    return MemoryPageSize();
}

void* ReserveAddressSpace(size_t bytes) {
    return VirtualAlloc(nullptr, bytes, MEM_RESERVE, PAGE_NOACCESS);
}

bool CommitMemory(void* p, size_t bytes) {
    return VirtualAlloc(p, bytes, MEM_COMMIT, PAGE_READWRITE) != nullptr;
}

void DecommitMemory(void* p, size_t bytes) {
    VirtualFree(p, bytes, MEM_DECOMMIT);
}

void ReleaseAddressSpace(void* p, size_t) {
    VirtualFree(p, 0, MEM_RELEASE);
}

#else

size_t MemoryPageSize() {
    static const size_t size = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return size;
}

// Transparent huge pages: a reservation of whole ones starts on a huge
// page boundary and asks for them, so that memory committed in whole ones
// fills with a fault per 2 MiB. Where the system gives none, it is small
// pages as before.
constexpr size_t kHugePage = size_t{2} << 20;

size_t CommitUnit(size_t bytes) {
    return bytes >= kHugePage ? kHugePage : MemoryPageSize();
}

// Inaccessible pages are not charged against the system's commit limit;
// they are charged once made writable, as committed pages are on Windows.
void* ReserveAddressSpace(size_t bytes) {
    constexpr int kFlags = MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE;
    if (bytes < kHugePage || bytes % kHugePage != 0 || bytes > SIZE_MAX - kHugePage) {
        void* p = mmap(nullptr, bytes, PROT_NONE, kFlags, -1, 0);
        return p == MAP_FAILED ? nullptr : p;
    }
    // One huge page more than asked, then the ends trimmed to the boundary.
    const size_t span = bytes + kHugePage;
    void* m = mmap(nullptr, span, PROT_NONE, kFlags, -1, 0);
    if (m == MAP_FAILED) return nullptr;
    char* const first = static_cast<char*>(m);
    const auto at = reinterpret_cast<std::uintptr_t>(first);
    char* const start = first + ((kHugePage - at % kHugePage) % kHugePage);
    if (start > first) munmap(first, static_cast<size_t>(start - first));
    if (const size_t tail = static_cast<size_t>(first + span - (start + bytes)); tail > 0)
        munmap(start + bytes, tail);
#ifdef MADV_HUGEPAGE
    madvise(start, bytes, MADV_HUGEPAGE);
#endif
    return start;
}

bool CommitMemory(void* p, size_t bytes) {
    return mprotect(p, bytes, PROT_READ | PROT_WRITE) == 0;
}

// A fresh inaccessible mapping over the range frees its pages and its
// charge at once; a later commit finds them zeroed again.
void DecommitMemory(void* p, size_t bytes) {
    mmap(p, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED, -1, 0);
}

void ReleaseAddressSpace(void* p, size_t bytes) {
    munmap(p, bytes);
}

#endif

}  // namespace chartlog
