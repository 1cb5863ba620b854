#pragma once

#include <array>
#include <cstdint>

namespace ringside {

// What a fighter is doing. Idle, Walk and Crouch are free: the fighter may start anything.
enum class FighterAction : std::int32_t {
  Idle,
  Walk,
  Crouch,
  Dash,       // forward or back, by a double tap
  JumpStart,  // the steps before leaving the floor
  Air,        // jumping, maybe attacking
  Land,
  Attack,
  HitStun,    // reeling (in the air: falling to a knock-down)
  BlockStun,  // held in its guard
  Parried,    // the short pause after parrying a hit
  KnockDown,  // on the floor, not to be hit
  WakeUp,     // getting up, not to be hit
  Throwing,   // holding the opponent, who may still break free
  Thrown,
  Down,  // knocked out
};

// Stage distances are counted in whole subunits, kFightUnit to a stage unit, so that a step
// gives the same positions on every machine.
inline constexpr int kFightUnit = 1000;

// One player's fighter in a battle: plain data, part of the fight's one value of state. The
// loop keeps two of them for its whole life, so a reference (or its address) names a player
// even in a mirror match. Its name, moves and other fixed data are in the loop's setup.
struct Fighter {
  static constexpr int kHistory = 32;  // steps of input kept

  std::int32_t player = 0;  // 1 or 2
  std::int32_t life = 0;
  std::int32_t maxLife = 0;
  std::int32_t roundsWon = 0;
  std::int32_t combo = 0;  // hits in the current combo this fighter is landing
  std::int32_t hitsThisRound = 0;
  std::int32_t attack = 100;
  std::int32_t defence = 100;

  std::int32_t position = 0;  // feet, in subunits from the stage's centre
  std::int32_t height = 0;    // feet above the floor, in subunits
  std::int32_t facing = 1;    // +1 right, -1 left
  FighterAction action = FighterAction::Idle;
  std::int32_t move = -1;         // position of the move being made in the fighter's list
  std::int32_t actionStep = 0;    // steps spent in the action, the first being 1
  std::int32_t actionSteps = 0;   // steps the action lasts (stuns, dashes, throws...)
  std::int32_t moveHit = 0;       // what the move did: 0 nothing yet, 1 hit, 2 blocked, 3 parried
  std::int32_t airDirection = 0;  // -1, 0, +1 on the stage while in the air
  std::int32_t airStep = 0;
  std::int32_t velocity = 0;      // subunits a step of a slide after a push
  std::int32_t slideLeft = 0;     // steps of it left
  std::int32_t guard = 0;         // 0 none, 1 standing, 2 crouching: what it holds this step
  std::int32_t crouching = 0;     // the stance it is stunned or guarding in
  std::int32_t invulnerable = 0;  // steps left in which nothing hits it
  std::int32_t parrySteps = 0;    // steps left in which a hit it meets is parried
  std::int32_t breakSteps = 0;    // steps left to break the throw it is in
  std::int32_t counterHit = 0;    // the last hit it took was a counter hit
  std::int32_t buffered = 0;      // buttons pressed while busy, kept a few steps
  std::int32_t bufferSteps = 0;   // steps it is kept yet (frozen steps do not count)
  std::int32_t bufferAge = 0;     // steps since it was pressed
  std::int32_t effect = 0;        // what to draw on it: 0 none, 1 hit, 2 block, 3 parry, 4 counter
  std::int32_t effectSteps = 0;   // steps left of it
  std::int32_t historyAt = 0;     // where the newest input is in `history`
  std::array<std::uint16_t, kHistory> history{};  // packed inputs, newest at historyAt

  // The position in stage units, for drawing.
  float stageX() const { return static_cast<float>(position) / kFightUnit; }
  float stageY() const { return static_cast<float>(height) / kFightUnit; }
  // The packed input of `back` steps ago (0: this step).
  std::uint16_t InputAgo(int back) const {
    return history[static_cast<std::size_t>(((historyAt - back) % kHistory + kHistory) % kHistory)];
  }
  bool IsAirborne() const { return height > 0 || action == FighterAction::Air; }
  bool IsFree() const {
    return action == FighterAction::Idle || action == FighterAction::Walk ||
           action == FighterAction::Crouch;
  }
};

}  // namespace ringside
