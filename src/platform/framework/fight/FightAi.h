#pragma once

#include <cstdint>

#include "platform/framework/fight/FightInput.h"
#include "platform/framework/fight/FightRandom.h"
#include "platform/framework/fight/Fighter.h"

namespace ringside {

// The computer opponent: reads the stage as a player would, late by its reaction time, and
// picks the input for one fixed step. Its strength follows the difficulty. Plain data: its
// memory is part of the fight's state.
class FightAi {
 public:
  struct Profile {
    std::int32_t reactionSteps;       // how late it notices an attack coming
    std::int32_t blockPerMille;       // chance to block an attack it has noticed in time
    std::int32_t aggressionPerMille;  // chance to close in and attack at each decision
    std::int32_t misjudge;            // error in its reading of the distance, in subunits
  };
  static Profile ProfileFor(int difficulty);

  void Reset(int difficulty);
  FightInput Think(const Fighter& self, const Fighter& opponent, FightRandom& random);

 private:
  Profile profile_{};
  std::int32_t decisionSteps_ = 0;  // steps until the next decision
  std::int32_t horizontal_ = 0;     // toward (+1) or away (-1) from the opponent, until then
  std::int32_t blockSteps_ = 0;     // steps to hold block against an attack it noticed
};

}  // namespace ringside
