#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace ringside {

// How a simulated player plays: the chance to win a battle at each level (the last value
// holds for every higher level), how many alerts player 1 raises in a battle, how often a
// rewarded video is watched after a battle (and from which store tier), and when the
// showroom is visited to buy fighters.
struct PlayerPolicy {
  double sessionSeconds = 180;  // game time of one session
  std::vector<double> winProbabilityByLevel{0.8};
  int alertsMin = 2;
  int alertsMax = 8;  // inclusive
  double videoWatchProbability = 0.3;
  int videoTier = 0;
  int showroomEveryBattles = 3;  // 0: never
  int buyWhenCoinsAtLeast = 200;

  double WinProbability(int level) const;  // level from 0

  // Throws std::runtime_error naming the member that is missing its type or range.
  static PlayerPolicy FromJson(const nlohmann::json& document);
  static PlayerPolicy LoadFile(const std::string& path);
};

}  // namespace ringside
