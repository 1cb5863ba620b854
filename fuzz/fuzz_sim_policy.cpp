// Arbitrary bytes as a simulator policy: a document that is not a JSON object is one
// error; any object gives a policy whose every value is in its range (faults are warnings
// that keep the defaults), and its economy values are checked against the shipped file.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/engine/JsonReader.h"
#include "sim/PlayerPolicy.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Read as the game reads a policy file: nesting beyond the limit is refused there.
  const auto parsed =
      ringside::JsonReader::TryParse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!parsed) return 0;
  const nlohmann::json& doc = *parsed;
  ringside::PlayerPolicy p;
  try {
    p = ringside::PlayerPolicy::FromJson(doc);
  } catch (const std::runtime_error&) {
    if (doc.is_object()) std::abort();
    return 0;
  }
  if (!(p.sessionSeconds > 0 && p.sessionSeconds <= 86400)) std::abort();
  if (p.videoTier < 0 || p.videoTier > 3 || p.showroomEveryBattles < 0) std::abort();
  if (p.WinProbability(1000) < 0 || p.WinProbability(1000) > 1) std::abort();
  if (p.Skill(3) < -1 || p.Skill(3) > 5) std::abort();
  p.CheckEconomy(nlohmann::json::parse(
      R"({"winReward": 100, "videoTiers": {"videos": [1, 3], "coins": [100, 500]}})"));
  if (!p.economy.is_object()) std::abort();
  return 0;
}
