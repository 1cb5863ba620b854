#pragma once

#include <cstdint>

namespace ringside::bench {

// Heap allocations made by this thread so far (the bench binary counts every new).
std::uint64_t AllocationCount();

}  // namespace ringside::bench
