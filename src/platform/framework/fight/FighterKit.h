#pragma once

#include <vector>

#include "platform/framework/fight/FightBox.h"
#include "platform/framework/fight/FightMove.h"
#include "platform/framework/fight/FighterSetup.h"

namespace ringside {

// A fighter's setup as the fight plays it, fixed for the battle: speeds in subunits a step,
// boxes in subunits, the moves with their cancels by position. Built when the battle begins,
// so a step reads it without looking anything up by name.
struct FighterKit {
  std::vector<FightMove> moves;
  int walkSpeed = 0;
  int backWalkSpeed = 0;
  int dashSpeed = 0;
  int dashSteps = 1;
  int backDashSpeed = 0;
  int backDashSteps = 1;
  int jumpHeight = 0;
  int jumpSteps = 1;
  int jumpSpeed = 0;
  FightBox standHurt, crouchHurt, airHurt;

  // Moves the computer reaches for, by position (-1: the fighter has none).
  struct Picks {
    int fastest = -1;  // the quickest standing attack
    int poke = -1;     // the longest-reaching quick ground attack
    int low = -1;      // a crouching attack blocked low
    int sweep = -1;    // a low that knocks down
    int grab = -1;     // a throw
    int antiAir = -1;  // a special or crouching attack that reaches up
    int special = -1;  // a special that carries forward, for combos
    int heavy = -1;    // the hardest-hitting standing attack
    int airAttack = -1;
  } picks;

  // Throws std::invalid_argument naming the fighter, the move and the field for a bad style.
  static FighterKit Build(const FighterSetup& setup, int fixedStepRate);

  // The move a button starts from a stance after a motion, -1 when there is none.
  int Find(MoveButton button, MoveStance stance, MoveMotion motion) const;
  // How far forward of the feet a move hits.
  int Reach(int move) const;
  // Height above the floor after `step` steps of a jump (0 at both ends).
  int JumpHeightAt(int step) const;
};

}  // namespace ringside
