#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/framework/StructCodec.h"
#include "platform/framework/fight/FightEvent.h"

namespace ringside {

// The clip the framework plays for each sound a fight raises, set with the game scene (the
// content keeps every fight clip name in one file). An empty name plays nothing.
struct FightSounds {
  using IsFieldStruct = FightSounds;
  std::string whiff;
  std::string hitLight;
  std::string hitHeavy;
  std::string block;
  std::string parry;
  std::string grab;  // a throw lands
  std::string throwBreak;
  std::string jump;
  std::string land;
  std::string knockDown;
  std::vector<std::string> roundCall;  // by round; the last one for every later round
  std::string knockOut;

  // The clip for a cue raised in `round`.
  const std::string& ClipFor(FightSound sound, int round) const {
    static const std::string kNone;
    switch (sound) {
      case FightSound::Whiff:
        return whiff;
      case FightSound::HitLight:
        return hitLight;
      case FightSound::HitHeavy:
        return hitHeavy;
      case FightSound::Block:
        return block;
      case FightSound::Parry:
        return parry;
      case FightSound::Throw:
        return grab;
      case FightSound::ThrowBreak:
        return throwBreak;
      case FightSound::Jump:
        return jump;
      case FightSound::Land:
        return land;
      case FightSound::KnockDown:
        return knockDown;
      case FightSound::KnockOut:
        return knockOut;
      case FightSound::RoundCall:
        if (roundCall.empty()) return kNone;
        return roundCall[static_cast<std::size_t>(
            std::clamp(round, 1, static_cast<int>(roundCall.size())) - 1)];
      case FightSound::Count:
        break;
    }
    return kNone;
  }

  template <class V>
  static void Members(V& v) {
    v("whiff", &FightSounds::whiff);
    v("hitLight", &FightSounds::hitLight);
    v("hitHeavy", &FightSounds::hitHeavy);
    v("block", &FightSounds::block);
    v("parry", &FightSounds::parry);
    v("throw", &FightSounds::grab);
    v("throwBreak", &FightSounds::throwBreak);
    v("jump", &FightSounds::jump);
    v("land", &FightSounds::land);
    v("knockDown", &FightSounds::knockDown);
    v("roundCall", &FightSounds::roundCall);
    v("knockOut", &FightSounds::knockOut);
  }
};

}  // namespace ringside
