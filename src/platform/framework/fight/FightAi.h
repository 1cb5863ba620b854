#pragma once

#include <array>
#include <cstdint>

#include "platform/framework/fight/FightInput.h"
#include "platform/framework/fight/FightRandom.h"
#include "platform/framework/fight/FightRules.h"
#include "platform/framework/fight/Fighter.h"
#include "platform/framework/fight/FighterKit.h"

namespace ringside {

// The computer opponent: reads the stage as a player would, late by its reaction time, and
// picks the input for one fixed step from the same moves a player has. As the difficulty
// rises it guards more often and at the right height, parries, punishes openings, breaks
// throws, throws, meets jumps and cancels its hits into combos. Plain data: its memory is
// part of the fight's state.
class FightAi {
 public:
  // Chances in thousandths.
  struct Profile {
    std::int32_t reactionSteps;       // how late it sees what the opponent starts
    std::int32_t guardPerMille;       // guards an attack it saw in time
    std::int32_t rightLevelPerMille;  // guards a low crouching and an overhead standing
    std::int32_t parryPerMille;       // parries instead
    std::int32_t punishPerMille;      // hits back into an opening
    std::int32_t comboPerMille;       // cancels a hit into a special
    std::int32_t throwPerMille;       // throws a close opponent
    std::int32_t breakPerMille;       // breaks a throw
    std::int32_t antiAirPerMille;     // meets a jump
    std::int32_t aggressionPerMille;  // goes in and attacks at a decision
    std::int32_t jumpPerMille;        // jumps in at a decision
    std::int32_t misjudge;            // error in its reading of the distance, in subunits
  };
  static Profile ProfileFor(int difficulty);

  void Reset(int difficulty);
  FightInput Think(const Fighter& self, const Fighter& opponent, const FighterKit& mine,
                   const FighterKit& theirs, const FightRules& rules, FightRandom& random);

 private:
  static constexpr int kPlanRoom = 6;

  FightInput Guard(const Fighter& self, int toward) const;
  // Inputs for the next steps: a motion and its button, toward the opponent.
  void PlanMove(const FightMove& move, int toward);
  void PlanPress(std::uint16_t input);
  bool NextFromPlan(FightInput& input);

  Profile profile_{};
  std::int32_t decisionSteps_ = 0;  // steps until the next decision in open play
  std::int32_t horizontal_ = 0;     // toward (+1) or away (-1) from the opponent, until then
  std::int32_t guardSteps_ = 0;     // steps to keep guarding an attack it saw
  std::int32_t guardLow_ = 0;       // that guard is crouching
  std::int32_t parryIn_ = -1;       // steps until it taps block to parry, -1 none
  std::int32_t noticed_ = 0;        // it has seen the opponent's current attack
  std::int32_t punished_ = 0;       // it has answered the opponent's current opening
  std::int32_t triedBreak_ = 0;     // it has decided about the throw it is in
  std::int32_t planLength_ = 0;
  std::int32_t planAt_ = 0;
  std::array<std::uint16_t, kPlanRoom> plan_{};
};

}  // namespace ringside
