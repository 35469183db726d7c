#include "platform/AddressSpace.h"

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

// Inaccessible pages are not charged against the system's commit limit;
// they are charged once made writable, as committed pages are on Windows.
void* ReserveAddressSpace(size_t bytes) {
    void* p = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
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
