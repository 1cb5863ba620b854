#include "platform/framework/fight/FightAi.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/framework/fight/FightMove.h"

namespace ringside {

FightAi::Profile FightAi::ProfileFor(int difficulty) {
  // VeryEasy .. Impossible. A punch can only be blocked when noticed within 8 steps of its
  // start, a special within 16: below Normal only specials are blocked.
  static constexpr std::array<Profile, 6> kProfiles = {{
      {20, 100, 250, 900},
      {12, 300, 350, 600},
      {8, 400, 500, 400},
      {7, 550, 600, 250},
      {5, 750, 700, 100},
      {3, 900, 800, 0},
  }};
  return kProfiles[static_cast<std::size_t>(std::clamp(difficulty, 0, 5))];
}

void FightAi::Reset(int difficulty) {
  profile_ = ProfileFor(difficulty);
  decisionSteps_ = profile_.reactionSteps;
  horizontal_ = 0;
  blockSteps_ = 0;
}

FightInput FightAi::Think(const Fighter& self, const Fighter& opponent, FightRandom& random) {
  FightInput input;
  const int distance = std::abs(opponent.position - self.position);
  const int toward = opponent.position >= self.position ? 1 : -1;

  // An attack is noticed reactionSteps after it starts; blocking helps only while it can
  // still hit.
  if (opponent.action == FighterAction::Attack && opponent.actionStep == profile_.reactionSteps) {
    const FightMove move = FightMove::For(opponent.move);
    const int stepsToEnd = move.startup + move.active - opponent.actionStep;
    if (stepsToEnd > 0 && distance <= move.range + kFightUnit / 2 &&
        random.Chance(profile_.blockPerMille)) {
      blockSteps_ = stepsToEnd + 1;
    }
  }
  if (blockSteps_ > 0) {
    input.block = true;
    // Right after the block, look for the opening the attacker leaves.
    if (--blockSteps_ == 0) decisionSteps_ = 1;
    return input;
  }
  // A decision taken while it cannot act would be lost: decide when free again.
  if (self.action == FighterAction::Attack || self.action == FighterAction::HitStun ||
      self.action == FighterAction::BlockStun || self.action == FighterAction::Down) {
    decisionSteps_ = std::min(decisionSteps_, 1);
    return input;
  }

  if (--decisionSteps_ > 0) {
    input.horizontal = horizontal_ * toward;
    return input;
  }
  decisionSteps_ = std::max(2, profile_.reactionSteps / 2) + static_cast<int>(random.Below(4));

  const int error =
      static_cast<int>(random.Below(2 * static_cast<std::uint32_t>(profile_.misjudge) + 1)) -
      profile_.misjudge;
  const int seen = std::max(0, distance + error);
  const FightMove punch = FightMove::Punch();
  const FightMove special = FightMove::Special();
  horizontal_ = 0;
  if (seen <= punch.range) {
    if (random.Chance(profile_.aggressionPerMille)) {
      (random.Chance(200) ? input.heavyPunch : input.lightPunch) = true;
    } else if (random.Chance(500)) {
      horizontal_ = -1;
    }
  } else if (seen <= special.range && random.Chance(profile_.aggressionPerMille * 3 / 10)) {
    input.heavyPunch = true;
  } else if (random.Chance(profile_.aggressionPerMille)) {
    horizontal_ = 1;
  } else if (random.Chance(300)) {
    horizontal_ = -1;
  }
  input.horizontal = horizontal_ * toward;
  return input;
}

}  // namespace ringside
