// The bench binary replaces the C allocator's entry points with counting ones over
// glibc's own, so allocations of every library (SQLite, the C++ library) and every thread
// count. SQLite gets a counting allocator of its own through its configuration interface.
#include "AllocationCounter.h"

#include <errno.h>
#include <execinfo.h>
#include <link.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

extern "C" {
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
std::atomic<bool> tracing{false};
std::uintptr_t programStart = 0;  // where this program's code is mapped
std::uintptr_t programEnd = 0;
thread_local bool inTrace = false;

// The call stack of an allocation made while tracing, as one line on standard error
// (threads do not mix their lines): "allocation" and the return addresses, those of this
// program as offsets into it ("+0x1234"), for addr2line.
void Trace() {
  if (inTrace) return;
  inTrace = true;
  void* frames[32];
  const int depth = backtrace(frames, 32);
  char line[32 * 20 + 16] = "allocation";
  std::size_t used = std::strlen(line);
  for (int i = 1; i < depth; ++i) {
    const auto address = reinterpret_cast<std::uintptr_t>(frames[i]);
    const bool own = address >= programStart && address < programEnd;
    used += static_cast<std::size_t>(
        std::snprintf(line + used, sizeof line - used, own ? " +0x%zx" : " 0x%zx",
                      static_cast<std::size_t>(own ? address - programStart : address)));
  }
  line[used++] = '\n';
  (void)!write(2, line, used);
  inTrace = false;
}

void Count() {
  ++threadAllocations;
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (tracing.load(std::memory_order_relaxed)) Trace();
}

// SQLite's allocations, with their size in front (SQLite asks for it back).
void* StoreMalloc(int size) {
  storeAllocations.fetch_add(1, std::memory_order_relaxed);
  auto* p = static_cast<std::int64_t*>(__libc_malloc(static_cast<std::size_t>(size) + 8));
  if (!p) return nullptr;
  p[0] = size;
  return p + 1;
}
void StoreFree(void* p) {
  if (p) __libc_free(static_cast<std::int64_t*>(p) - 1);
}
void* StoreRealloc(void* p, int size) {
  storeAllocations.fetch_add(1, std::memory_order_relaxed);
  auto* q = static_cast<std::int64_t*>(
      __libc_realloc(static_cast<std::int64_t*>(p) - 1, static_cast<std::size_t>(size) + 8));
  if (!q) return nullptr;
  q[0] = size;
  return q + 1;
}
int StoreSize(void* p) { return p ? static_cast<int>(static_cast<std::int64_t*>(p)[-1]) : 0; }
int StoreRoundup(int size) { return (size + 7) & ~7; }
int StoreInit(void*) { return SQLITE_OK; }
void StoreShutdown(void*) {}
}  // namespace

namespace ringside::bench {
std::uint64_t AllocationCount() { return allocations.load(std::memory_order_relaxed); }
std::uint64_t ThreadAllocationCount() { return threadAllocations; }
std::uint64_t StoreAllocationCount() { return storeAllocations.load(std::memory_order_relaxed); }

void TraceAllocations(bool on) {
  if (on) {
    // The first backtrace loads the unwinder, which allocates: not while tracing.
    void* frame[1];
    backtrace(frame, 1);
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
          // The first object listed is the program itself.
          for (int i = 0; i < info->dlpi_phnum; ++i) {
            const ElfW(Phdr)& segment = info->dlpi_phdr[i];
            if (segment.p_type != PT_LOAD) continue;
            const std::uintptr_t start = info->dlpi_addr + segment.p_vaddr;
            if (!programStart || start < programStart) programStart = info->dlpi_addr;
            programEnd = std::max<std::uintptr_t>(programEnd, start + segment.p_memsz);
          }
          return 1;
        },
        nullptr);
  }
  tracing.store(on, std::memory_order_relaxed);
}

void CountStoreApart() {
  static const sqlite3_mem_methods methods{StoreMalloc,  StoreFree, StoreRealloc,  StoreSize,
                                           StoreRoundup, StoreInit, StoreShutdown, nullptr};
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
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
  void* p = memalign(alignment, size);
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}
}
