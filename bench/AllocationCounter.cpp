// The bench binary replaces the C allocator's entry points with counting ones over
// glibc's own, so allocations of every library (SQLite, the C++ library) and every thread
// count. SQLite gets a counting allocator of its own through its configuration interface.
#include "AllocationCounter.h"

#include <errno.h>
#include <sqlite3.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" {
// The names under which glibc exports its own allocator; calling malloc from the replacements
// below would recurse without end.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);
}

namespace {
std::atomic<std::uint64_t> allocations{0};
std::atomic<std::uint64_t> storeAllocations{0};
thread_local std::uint64_t threadAllocations = 0;

// Runs before the allocation is tried, so failed requests count too. Relaxed order is enough
// because the total guards no other data.
void Count() {
  ++threadAllocations;
  allocations.fetch_add(1, std::memory_order_relaxed);
}

// SQLite's allocations, with their size in front (SQLite asks for it back).
void* StoreMalloc(int size) {
  storeAllocations.fetch_add(1, std::memory_order_relaxed);
  // Eight bytes in front hold the size: a request for 100 takes 108 and returns the address 8 past
  // the start, which keeps the 8-byte alignment SQLite needs. Going straight to glibc keeps these
  // out of the general count.
  auto* p = static_cast<std::int64_t*>(__libc_malloc(static_cast<std::size_t>(size) + 8));
  if (!p) return nullptr;
  p[0] = size;
  return p + 1;
}
void StoreFree(void* p) {
  if (p) __libc_free(static_cast<std::int64_t*>(p) - 1);
}
// `p` must be a block from this allocator, not null, since the real block starts 8 bytes before
// it. On failure the old block stays valid, with its size intact.
void* StoreRealloc(void* p, int size) {
  storeAllocations.fetch_add(1, std::memory_order_relaxed);
  auto* q = static_cast<std::int64_t*>(
      __libc_realloc(static_cast<std::int64_t*>(p) - 1, static_cast<std::size_t>(size) + 8));
  if (!q) return nullptr;
  q[0] = size;
  return q + 1;
}
int StoreSize(void* p) { return p ? static_cast<int>(static_cast<std::int64_t*>(p)[-1]) : 0; }
// Rounds up to a multiple of 8: 13 becomes 16, and 16 stays 16.
int StoreRoundup(int size) { return (size + 7) & ~7; }
int StoreInit(void*) { return SQLITE_OK; }
void StoreShutdown(void*) {}
}  // namespace

namespace ringside::bench {
std::uint64_t AllocationCount() { return allocations.load(std::memory_order_relaxed); }
std::uint64_t ThreadAllocationCount() { return threadAllocations; }
std::uint64_t StoreAllocationCount() { return storeAllocations.load(std::memory_order_relaxed); }

void CountStoreApart() {
  static const sqlite3_mem_methods methods{StoreMalloc,  StoreFree, StoreRealloc,  StoreSize,
                                           StoreRoundup, StoreInit, StoreShutdown, nullptr};
  // SQLite accepts an allocator only before it is initialised; a block from another allocator
  // would have no size in front for StoreFree to step back over.
  sqlite3_config(SQLITE_CONFIG_MALLOC, &methods);
}
}  // namespace ringside::bench

extern "C" {
void* malloc(std::size_t size) {
  Count();
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
  Count();
  return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
  Count();
  return __libc_realloc(p, size);
}
void* reallocarray(void* p, std::size_t count, std::size_t size) {
  // Dividing avoids the overflow it tests for: with 64-bit sizes, 2^60 elements of 16 bytes would
  // wrap to 0. The old block is left untouched on refusal.
  if (size && count > SIZE_MAX / size) {
    errno = ENOMEM;
    return nullptr;
  }
  return realloc(p, count * size);
}
void free(void* p) { __libc_free(p); }
void* memalign(std::size_t alignment, std::size_t size) {
  Count();
  return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) { return memalign(alignment, size); }
// Reports errors by return value and leaves `out` alone on failure. The bit test accepts powers of
// two: 16 & 15 is 0, while 24 & 23 is 16 and is refused.
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
  void* p = memalign(alignment, size);
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}
}
