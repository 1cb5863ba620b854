/*
 * Builds processor masks by hand and checks how many threads a rank gets from its own mask and
 * those of all ranks on its node, itself included. A last test does the same with the mask of the
 * running process.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "sim/CoreShare.h"

namespace ringside {
namespace {

// One bit per processor in 64-bit words: processor 67 is bit 3 of word 1.
CoreShare::Mask Cores(std::initializer_list<int> cpus) {
  CoreShare::Mask mask(CoreShare::kWords, 0);
  for (int cpu : cpus) mask[static_cast<std::size_t>(cpu / 64)] |= std::uint64_t{1} << (cpu % 64);
  return mask;
}

// The end is excluded: Range(5, 5) holds processors 5 to 9, and Range(64, 64) fills word 1 alone.
CoreShare::Mask Range(int first, int count) {
  CoreShare::Mask mask(CoreShare::kWords, 0);
  for (int cpu = first; cpu < first + count; ++cpu)
    mask[static_cast<std::size_t>(cpu / 64)] |= std::uint64_t{1} << (cpu % 64);
  return mask;
}

// The launchers' usual bindings on a node of 15 (or 128) cores.
TEST(CoreShareTest, EachCoreIsSplitAmongTheRanksThatMayRunOnIt) {
  struct Case {
    const char* binding;
    CoreShare::Mask mine;
    std::vector<CoreShare::Mask> node;
    int threads;
  };
  const CoreShare::Mask all = Range(0, 15);
  // Each core counts as one divided by the ranks that may use it. With {0-3} beside {2, 3}, the
  // first rank gets 1 + 1 + 0.5 + 0.5 = 3; four ranks on 15 cores get 15 / 4 = 3.75 each, hence 4.
  const std::vector<Case> cases = {
      {"one process, no launcher", all, {all}, 15},
      {"three ranks unbound", all, {all, all, all}, 5},
      {"four ranks unbound: 3.75 rounds up", all, {all, all, all, all}, 4},
      {"sixteen ranks on 15 cores: still one", all, std::vector<CoreShare::Mask>(16, all), 1},
      {"a rank bound to its core", Cores({3}), {Cores({3}), Cores({4}), Cores({5})}, 1},
      {"ranks bound to 5 cores each", Range(5, 5), {Range(0, 5), Range(5, 5), Range(10, 5)}, 5},
      {"two ranks on one socket's 8 of 16",
       Range(0, 8),
       {Range(0, 8), Range(0, 8), Range(8, 8)},
       4},
      {"a rank with the cores another shares", Range(0, 4), {Range(0, 4), Range(2, 2)}, 3},
      {"processors past the first word", Range(64, 64), {Range(0, 64), Range(64, 64)}, 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.binding);
    EXPECT_EQ(CoreShare::Threads(c.mine, c.node), c.threads);
  }
}

TEST(CoreShareTest, ThisProcessMayRunOnAtLeastOneCore) {
  const CoreShare::Mask mine = CoreShare::Affinity();
  EXPECT_GE(CoreShare::Count(mine), 1);
  // Alone on its node, a process shares no core, so it gets them all.
  EXPECT_EQ(CoreShare::Threads(mine, {mine}), CoreShare::Count(mine));
}

}  // namespace
}  // namespace ringside
