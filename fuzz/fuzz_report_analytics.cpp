// Arbitrary bytes as a player's analytics.jsonl: the funnel reader never throws, keeps at
// most a few notes and counts only levels in its bounded range.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "report/LevelFunnel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  const ringside::LevelFunnel funnel = ringside::LevelFunnel::Read(in, "analytics.jsonl");
  if (funnel.notes().size() > 4) std::abort();
  for (const auto& [level, row] : funnel.levels()) {
    if (level < 0 || level > ringside::LevelFunnel::kMaxLevel) std::abort();
    if (row.playersStarted > 1 || row.playersCompleted > 1) std::abort();  // one player
  }
  ringside::LevelFunnel sum = funnel;
  sum.Merge(funnel);
  return 0;
}
