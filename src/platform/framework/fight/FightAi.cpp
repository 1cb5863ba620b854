#include "platform/framework/fight/FightAi.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/framework/fight/FightMove.h"

namespace ringside {

FightAi::Profile FightAi::ProfileFor(int difficulty) {
  // VeryEasy .. Impossible. A punch can only be blocked when noticed within 8 steps of its
  // start, a special within 16: below Normal only specials are blocked.
  static constexpr std::array<Profile, 6> kProfiles = {{
      {20, 0.10f, 0.25f, 0.9f},
      {12, 0.30f, 0.35f, 0.6f},
      {8, 0.40f, 0.50f, 0.4f},
      {7, 0.55f, 0.60f, 0.25f},
      {5, 0.75f, 0.70f, 0.1f},
      {3, 0.90f, 0.80f, 0.0f},
  }};
  return kProfiles[static_cast<std::size_t>(std::clamp(difficulty, 0, 5))];
}

void FightAi::Reset(int difficulty) {
  profile_ = ProfileFor(difficulty);
  decisionSteps_ = profile_.reactionSteps;
  horizontal_ = 0;
  blockSteps_ = 0;
}

float FightAi::Chance(std::mt19937& random) {
  return static_cast<float>(random() >> 8) / static_cast<float>(1u << 24);
}

FightInput FightAi::Think(const Fighter& self, const Fighter& opponent, std::mt19937& random) {
  FightInput input;
  const float distance = std::fabs(opponent.position - self.position);
  const int toward = opponent.position >= self.position ? 1 : -1;

  // An attack is noticed reactionSteps after it starts; blocking helps only while it can
  // still hit.
  if (opponent.action == FighterAction::Attack && opponent.actionStep == profile_.reactionSteps) {
    const FightMove move = FightMove::For(opponent.move);
    const int stepsToEnd = move.startup + move.active - opponent.actionStep;
    if (stepsToEnd > 0 && distance <= move.range + 0.5f && Chance(random) < profile_.blockChance) {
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
  decisionSteps_ = std::max(2, profile_.reactionSteps / 2) + static_cast<int>(random() % 4);

  const float seen = std::max(0.0f, distance + (Chance(random) * 2 - 1) * profile_.misjudge);
  const FightMove punch = FightMove::Punch();
  const FightMove special = FightMove::Special();
  horizontal_ = 0;
  if (seen <= punch.range) {
    if (Chance(random) < profile_.aggression) {
      (Chance(random) < 0.2f ? input.special : input.attack) = true;
    } else if (Chance(random) < 0.5f) {
      horizontal_ = -1;
    }
  } else if (seen <= special.range && Chance(random) < profile_.aggression * 0.3f) {
    input.special = true;
  } else if (Chance(random) < profile_.aggression) {
    horizontal_ = 1;
  } else if (Chance(random) < 0.3f) {
    horizontal_ = -1;
  }
  input.horizontal = horizontal_ * toward;
  return input;
}

}  // namespace ringside
