#pragma once

#include <string>

#include "platform/framework/StructCodec.h"

namespace ringside {

// How battles are played, set with the game scene: rounds, round time and the alert
// texts (which may hold "%round%", "%combo%" and "%character%").
struct BattleSettings {
  using IsFieldStruct = BattleSettings;
  int rounds = 3;
  float roundTime = 99;  // seconds; 0 or less: no time limit
  std::string fightText = "Fight!";
  std::string perfectText = "Perfect!";
  std::string victoryText = "%character% wins!";
  std::string timeOverText = "Time Over";
  std::string roundText = "Round %round%";
  std::string comboText = "%combo% hits combo!";
  std::string firstHitText = "First Hit!";
  std::string parryText = "Parry!";
  std::string counterHitText = "Counter Hit!";
  std::string victoryMusic;

  template <class V>
  static void Members(V& v) {
    v("rounds", &BattleSettings::rounds);
    v("roundTime", &BattleSettings::roundTime);
    v("fightText", &BattleSettings::fightText);
    v("perfectText", &BattleSettings::perfectText);
    v("victoryText", &BattleSettings::victoryText);
    v("timeOverText", &BattleSettings::timeOverText);
    v("roundText", &BattleSettings::roundText);
    v("comboText", &BattleSettings::comboText);
    v("firstHitText", &BattleSettings::firstHitText);
    v("parryText", &BattleSettings::parryText);
    v("counterHitText", &BattleSettings::counterHitText);
    v("victoryMusic", &BattleSettings::victoryMusic);
  }
};

}  // namespace ringside
