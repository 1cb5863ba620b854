#pragma once

#include <cstdint>

namespace ringside::bench {

// Heap allocations of the whole process so far, on every thread: each malloc, calloc,
// realloc and aligned allocation (operator new allocates through malloc). SQLite's own
// are counted apart (StoreAllocationCount), once CountStoreApart has run.
std::uint64_t AllocationCount();
// Those made by this thread so far.
std::uint64_t ThreadAllocationCount();

// Allocations SQLite made so far: the preference store's commits.
std::uint64_t StoreAllocationCount();

// Gives SQLite an allocator of its own that counts apart; before any database opens.
void CountStoreApart();

}  // namespace ringside::bench
