/*
 * Works out how many threads a process should run by counting each core it may use as a fraction,
 * split among the processes that may use it too. The masks come from Affinity, one per process,
 * and Threads adds up the fractions.
 */
#include "sim/CoreShare.h"

#include <sched.h>

#include <bit>
#include <cmath>
#include <thread>

namespace ringside {

CoreShare::Mask CoreShare::Affinity() {
  Mask mask(kWords, 0);
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    for (int cpu = 0; cpu < CPU_SETSIZE && cpu < static_cast<int>(kWords * 64); ++cpu)
      if (CPU_ISSET(cpu, &set)) mask[cpu / 64] |= std::uint64_t{1} << (cpu % 64);
    if (Count(mask) > 0) return mask;
  }
  // hardware_concurrency may return 0 when the number is unknown; the mask then still gets
  // processor 0.
  const unsigned all = std::max(1u, std::thread::hardware_concurrency());
  for (unsigned cpu = 0; cpu < all && cpu < kWords * 64; ++cpu)
    mask[cpu / 64] |= std::uint64_t{1} << (cpu % 64);
  return mask;
}

int CoreShare::Count(const Mask& mask) {
  int count = 0;
  for (std::uint64_t word : mask) count += std::popcount(word);
  return count;
}

int CoreShare::Threads(const Mask& mine, const std::vector<Mask>& node) {
  double share = 0;
  for (std::size_t w = 0; w < mine.size(); ++w) {
    for (int bit = 0; bit < 64; ++bit) {
      const std::uint64_t cpu = std::uint64_t{1} << bit;
      if (!(mine[w] & cpu)) continue;
      int sharing = 0;
      for (const Mask& other : node)
        if (w < other.size() && (other[w] & cpu)) ++sharing;
      // Four cores shared by two processes give 4 x 0.5 = 2 threads; two own cores and one shared
      // by three give 2.33, rounded to 2. The max avoids a division by zero when node leaves out
      // this process's mask.
      share += 1.0 / std::max(sharing, 1);
    }
  }
  return std::max(1, static_cast<int>(std::lround(share)));
}

}  // namespace ringside
