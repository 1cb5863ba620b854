#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace ringside {

// How a simulated player plays the real game, from the main menu: story runs at the newest
// level, fought in the real fight loop, then, back on the main menu, the coin store's
// videos, the showroom and the shop as the policy says.
//
// The battles: with `skillByLevel` the player is the computer at that skill (0 very easy
// .. 5 impossible) against the game's computer opponent, and wins what it wins; with
// `winProbabilityByLevel` both fight and the fight honours that chance to win the battle.
// The last value of either list holds for every higher level.
struct PlayerPolicy {
  double sessionSeconds = 180;  // game time of one session, menus included
  std::vector<double> winProbabilityByLevel{0.8};
  std::vector<int> skillByLevel;       // when set, the fight decides and win chances are unused
  double continueProbability = 0.5;    // "Continue?" after a lost story battle
  double videoWatchProbability = 0.3;  // after a story run: one video in the coin store
  int videoTier = 0;
  int showroomEveryBattles = 3;  // 0: never
  int buyWhenCoinsAtLeast = 200;
  int shopEveryBattles = 0;  // 0: never
  // Economy values by path ("videoTiers.coins.2": 400), over content/economy.json.
  nlohmann::json economy = nlohmann::json::object();

  // One line per key that was unknown, of the wrong type or out of range, naming the
  // default used instead.
  std::vector<std::string> warnings;

  double WinProbability(int level) const;  // level from 0
  int Skill(int level) const;              // -1 without skillByLevel

  // Throws std::runtime_error only when the document is not an object; every other fault
  // is a warning.
  static PlayerPolicy FromJson(const nlohmann::json& document);
  static PlayerPolicy LoadFile(const std::string& path);
  // The economy overrides checked against the economy file: a path it lacks, or a value of
  // another kind, is a warning and is dropped.
  void CheckEconomy(const nlohmann::json& economyFile);
};

}  // namespace ringside
