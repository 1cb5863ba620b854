#pragma once

#include <string>

namespace ringside {

enum class FighterAction : int { Idle, Walk, Block, Attack, HitStun, BlockStun, Down };
enum class FighterMove : int { None, Punch, Special };

// One player's fighter in a battle. The loop owns two of them for its whole life, so a
// reference (or its address) names a player even in a mirror match.
struct Fighter {
  int player = 0;  // 1 or 2
  std::string name;
  int life = 0;
  int maxLife = 0;
  int roundsWon = 0;
  int combo = 0;  // hits in the current combo this fighter is landing

  int attack = 100;
  int defence = 100;
  float walkSpeed = 3.0f;

  float position = 0;
  int facing = 1;  // +1 right, -1 left
  FighterAction action = FighterAction::Idle;
  FighterMove move = FighterMove::None;
  int actionStep = 0;    // steps spent in the current attack
  int stunSteps = 0;     // steps left in hit or block stun
  bool moveHit = false;  // the current attack has connected
  int comboSteps = 0;    // steps left in which another hit extends the combo
  int hitsThisRound = 0;
};

}  // namespace ringside
