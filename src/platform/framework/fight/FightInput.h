#pragma once

namespace ringside {

// One player's controls during one fixed step.
struct FightInput {
  int horizontal = 0;    // -1 left, 0, +1 right (stage direction, not facing)
  int vertical = 0;      // -1 down, 0, +1 up; not used by the moves yet
  bool attack = false;   // held: a punch starts when the fighter is free
  bool block = false;    // held: stops hits from the front
  bool special = false;  // held: a slower, stronger, longer punch
};

}  // namespace ringside
