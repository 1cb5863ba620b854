#pragma once

#include <cstdint>

namespace ringside {

enum class FighterAction : std::int32_t { Idle, Walk, Block, Attack, HitStun, BlockStun, Down };
enum class FighterMove : std::int32_t { None, Punch, Special };

// Stage distances are counted in whole subunits, kFightUnit to a stage unit, so that a step
// gives the same positions on every machine.
inline constexpr int kFightUnit = 1000;

// One player's fighter in a battle: plain data, part of the fight's one value of state. The
// loop keeps two of them for its whole life, so a reference (or its address) names a player
// even in a mirror match. Its name and other fixed data are in the loop's setup.
struct Fighter {
  std::int32_t player = 0;  // 1 or 2
  std::int32_t life = 0;
  std::int32_t maxLife = 0;
  std::int32_t roundsWon = 0;
  std::int32_t combo = 0;  // hits in the current combo this fighter is landing

  std::int32_t attack = 100;
  std::int32_t defence = 100;
  std::int32_t walkSpeed = 0;  // subunits per step

  std::int32_t position = 0;  // subunits from the stage's centre
  std::int32_t facing = 1;    // +1 right, -1 left
  FighterAction action = FighterAction::Idle;
  FighterMove move = FighterMove::None;
  std::int32_t actionStep = 0;  // steps spent in the current attack
  std::int32_t stunSteps = 0;   // steps left in hit or block stun
  std::int32_t moveHit = 0;     // the current attack has connected
  std::int32_t comboSteps = 0;  // steps left in which another hit extends the combo
  std::int32_t hitsThisRound = 0;

  // The position in stage units, for drawing.
  float stageX() const { return static_cast<float>(position) / kFightUnit; }
};

}  // namespace ringside
