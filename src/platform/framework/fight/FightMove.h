#pragma once

#include "platform/framework/fight/Fighter.h"

namespace ringside {

// Timing and reach of a move, in fixed steps and stage subunits.
struct FightMove {
  int startup;    // steps before it can hit
  int active;     // steps in which it can hit (once)
  int recovery;   // steps after, in which the attacker is open
  int range;      // reach from the attacker's position
  int damage;     // base damage, before attack and defence
  int hitStun;    // steps the target cannot act after a hit
  int blockStun;  // steps the target stays in its block after a blocked hit
  int pushback;   // how far a hit pushes the target

  int total() const { return startup + active + recovery; }
  bool IsActiveAt(int step) const { return step > startup && step <= startup + active; }

  // A punch chains into another before the hit stun ends; a blocked punch can be punished.
  static constexpr FightMove Punch() { return {8, 3, 14, 1300, 50, 28, 6, 100}; }
  static constexpr FightMove Special() { return {16, 4, 24, 2000, 120, 36, 10, 400}; }
  static FightMove For(FighterMove move) {
    return move == FighterMove::Special ? Special() : Punch();
  }
};

}  // namespace ringside
