// Address space reserved without memory behind it, committed page by page
// as a table fills, so a table can grow in place without ever being copied.
#pragma once

#include <cstddef>

namespace chartlog {

// The granularity of Commit and Decommit.
size_t MemoryPageSize();

// The step a reservation of `bytes` is best reserved and committed in: a
// whole number of pages, larger where the system backs it with large pages
// (which fill with one fault where small ones take hundreds).
size_t CommitUnit(size_t bytes);

// Reserves `bytes` of address space, none of it usable yet; nullptr when
// the system refuses.
void* ReserveAddressSpace(size_t bytes);
// Makes [p, p + bytes) readable and writable, zero-filled where it was not
// committed before. Page-aligned p and bytes; false when memory is short.
bool CommitMemory(void* p, size_t bytes);
// Gives the memory of [p, p + bytes) back; the range stays reserved.
void DecommitMemory(void* p, size_t bytes);
// Releases a whole reservation of `bytes` made by ReserveAddressSpace.
void ReleaseAddressSpace(void* p, size_t bytes);

}  // namespace chartlog
