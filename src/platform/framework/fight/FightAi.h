#pragma once

#include <cstdint>
#include <random>

#include "platform/framework/fight/FightInput.h"
#include "platform/framework/fight/Fighter.h"

namespace ringside {

// The computer opponent: reads the stage as a player would, late by its reaction time, and
// picks the input for one fixed step. Its strength follows the difficulty.
class FightAi {
 public:
  struct Profile {
    int reactionSteps;  // how late it notices an attack coming
    float blockChance;  // chance to block an attack it has noticed in time
    float aggression;   // chance to close in and attack at each decision
    float misjudge;     // error in its reading of the distance, in stage units
  };
  static Profile ProfileFor(int difficulty);

  void Reset(int difficulty);
  FightInput Think(const Fighter& self, const Fighter& opponent, std::mt19937& random);

 private:
  static float Chance(std::mt19937& random);

  Profile profile_{};
  int decisionSteps_ = 0;  // steps until the next decision
  int horizontal_ = 0;     // toward (+1) or away (-1) from the opponent, until the next decision
  int blockSteps_ = 0;     // steps to hold block against an attack it noticed
};

}  // namespace ringside
