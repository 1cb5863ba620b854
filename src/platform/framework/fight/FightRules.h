#pragma once

#include <array>

#include "platform/framework/fight/FightHash.h"

namespace ringside {

// The rules every fighter fights by, in fixed steps and subunits.
struct FightRules {
  int parryWindow = 6;       // steps a fresh block press parries a hit that meets it
  int parryPenalty = 16;     // steps added to a parried attack's recovery: the attacker is open
  int parryFreeze = 5;       // steps the parrying fighter pauses
  int throwBreakWindow = 8;  // steps the thrown fighter has to break free with a throw
  int breakRecovery = 14;    // steps both fighters stagger after a broken throw
  int throwRecovery = 16;    // steps the thrower needs after its throw
  int bufferSteps = 6;       // steps a button pressed while busy is kept
  int motionSteps = 18;      // steps over which a motion's directions are read
  int motionFinish = 6;      // its last direction no more steps than this before the button
  int dashTapSteps = 12;     // a double tap is two taps within this many steps
  int jumpStartup = 4;
  int landSteps = 3;
  int knockDownSteps = 44;
  int wakeUpSteps = 14;
  int fallSpeed = 70;      // subunits a step, a fighter hit in the air
  int cancelSteps = 10;    // steps after the active ones in which a move that connected cancels
  int counterBonus = 25;   // percent more damage for a counter hit
  int counterStun = 8;     // steps more hit stun
  int comboStunDecay = 2;  // steps of hit stun lost for each hit of a combo past the second
  std::array<int, 8> comboScale{100, 100, 85, 70, 60, 50, 40, 30};  // percent, by hit
  int hitStopLight = 5;  // steps both fighters freeze when a light attack connects
  int hitStopHeavy = 8;
  int slideSteps = 6;     // a push spread over this many steps
  int crossHeight = 900;  // a fighter this high in the air passes over the other
  int minGap = 600;       // fighters on the floor stand at least this far apart

  void AddTo(FightHash& hash) const {
    for (int v : {parryWindow,    parryPenalty,  parryFreeze,    throwBreakWindow,
                  breakRecovery,  throwRecovery, bufferSteps,    motionSteps,
                  motionFinish,   dashTapSteps,  jumpStartup,    landSteps,
                  knockDownSteps, wakeUpSteps,   fallSpeed,      cancelSteps,
                  counterBonus,   counterStun,   comboStunDecay, hitStopLight,
                  hitStopHeavy,   slideSteps,    crossHeight,    minGap})
      hash.AddInt(v);
    for (int v : comboScale) hash.AddInt(v);
  }
};

}  // namespace ringside
