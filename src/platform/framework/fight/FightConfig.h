#pragma once

#include <string>

#include "platform/framework/fight/FightHash.h"
#include "platform/framework/fight/FightRules.h"

namespace ringside {

// Computer opponent strength, the framework's difficulty setting.
enum class FightDifficulty : int {
  VeryEasy = 0,
  Easy = 1,
  Normal = 2,
  Hard = 3,
  VeryHard = 4,
  Impossible = 5,
};

// What a battle is played with. Texts may hold the placeholders "%round%", "%combo%" and
// "%character%", filled where the alert is raised.
struct FightConfig {
  int rounds = 3;        // total rounds; the match is won with more than rounds / 2
  float roundTime = 99;  // seconds per round; 0 or less: no time limit
  std::string fightText = "Fight!";
  std::string perfectText = "Perfect!";
  std::string victoryText = "%character% wins!";
  std::string timeOverText = "Time Over";
  std::string roundText = "Round %round%";
  std::string comboText = "%combo% hits combo!";
  std::string firstHitText = "First Hit!";
  std::string parryText = "Parry!";
  std::string counterHitText = "Counter Hit!";
  int difficulty = 2;      // 0 VeryEasy .. 5 Impossible; out of range values are clamped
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
