#pragma once

#include <string>

#include "platform/framework/StructCodec.h"

namespace ringside {

// The battle HUD's announcer sounds. `null` in the scene (the default) means the HUD has
// no announcer; `present` is then false.
struct AnnouncerSettings {
  using IsFieldStruct = AnnouncerSettings;
  bool present = false;
  std::string player1Wins;
  std::string player2Wins;
  std::string perfect;
  std::string fight;
  std::string timeOver;
  std::string firstHit;
  std::string combo;
  std::string parry;
  std::string counterHit;

  template <class V>
  static void Members(V& v) {
    v("player1Wins", &AnnouncerSettings::player1Wins);
    v("player2Wins", &AnnouncerSettings::player2Wins);
    v("perfect", &AnnouncerSettings::perfect);
    v("fight", &AnnouncerSettings::fight);
    v("timeOver", &AnnouncerSettings::timeOver);
    v("firstHit", &AnnouncerSettings::firstHit);
    v("combo", &AnnouncerSettings::combo);
    v("parry", &AnnouncerSettings::parry);
    v("counterHit", &AnnouncerSettings::counterHit);
  }
};

}  // namespace ringside
