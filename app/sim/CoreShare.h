#pragma once

#include <cstdint>
#include <vector>

namespace ringside {

// The cores a process may run on (its affinity mask, which a launcher may have narrowed to
// the cores it bound the rank to) and its share of them: each core is split evenly among
// the processes of its node that may run on it, so ranks bound to their own cores take all
// of theirs and ranks that share a node's cores divide them.
class CoreShare {
 public:
  // One bit per processor, the processor numbers of the system's affinity masks.
  using Mask = std::vector<std::uint64_t>;
  static constexpr std::size_t kWords = 16;  // 1,024 processors

  // This process's mask; every processor the system has when it cannot be read.
  static Mask Affinity();
  static int Count(const Mask& mask);
  // The threads a process with `mine` takes when `node` holds the masks of every process
  // of its node that shares the work (its own among them): at least one.
  static int Threads(const Mask& mine, const std::vector<Mask>& node);
};

}  // namespace ringside
