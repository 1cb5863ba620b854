#pragma once

#include "platform/framework/BattleSettings.h"
#include "platform/framework/DifficultySetting.h"
#include "platform/framework/fight/FightHash.h"
#include "platform/framework/fight/FightRules.h"

namespace ringside {

// What a battle is played with: the game scene's battle settings (rounds, where the match
// is won with more than rounds / 2; the round time; the alert texts, whose placeholders
// are filled where the alert is raised), and what the fight adds to them.
struct FightConfig : BattleSettings {
  // A DifficultyLevel as its number; out of range values are clamped.
  int difficulty = static_cast<int>(DifficultyLevel::Normal);
  int fixedStepRate = 60;  // fixed steps per second

  // Pauses, in seconds (counted in fixed steps).
  float roundIntroTime = 1.5f;  // from the round call to the fight call
  float roundEndTime = 2.0f;    // from a round end to the next round call
  float battleEndTime = 1.0f;   // from the deciding round end to the battle end

  // Stage: fighters stand on a line from -stageHalfWidth to +stageHalfWidth.
  float stageHalfWidth = 5.0f;
  float startDistance = 3.0f;
  // The training room: no time limit, no knock-out, life back once a combo is over.
  bool training = false;
  FightRules rules;

  // What changes how a fight plays (not the texts, not the computer's difficulty).
  void AddTo(FightHash& hash) const {
    hash.AddInt(rounds);
    hash.AddFloat(roundTime);
    hash.AddInt(fixedStepRate);
    for (float f : {roundIntroTime, roundEndTime, battleEndTime, stageHalfWidth, startDistance})
      hash.AddFloat(f);
    hash.AddInt(training);
    rules.AddTo(hash);
  }
};

}  // namespace ringside
