#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/framework/fight/FightBox.h"

namespace ringside {

enum class MoveButton : std::int32_t { LightPunch, HeavyPunch, LightKick, HeavyKick, Throw };
enum class MoveStance : std::int32_t { Stand, Crouch, Air };
// The direction pattern entered before the button, read from the fighter's side: quarter
// circle forward (down, down-forward, forward), quarter circle back, forward-down-forward,
// or a direction held.
enum class MoveMotion : std::int32_t {
  None,
  QuarterForward,
  QuarterBack,
  DragonPunch,
  Forward,
  Back
};
// How it must be blocked: high and mid either way, low crouching, overhead standing.
enum class HitLevel : std::int32_t { High, Mid, Low, Overhead };

// A move as the fight plays it: the content's record in steps and subunits, its cancels by
// position in the fighter's move list.
struct FightMove {
  std::string name;
  MoveButton button = MoveButton::LightPunch;
  MoveStance stance = MoveStance::Stand;
  MoveMotion motion = MoveMotion::None;
  int startup = 1;
  int active = 1;
  int recovery = 0;
  int damage = 0;
  int hitStun = 0;
  int blockStun = 0;
  int pushback = 0;  // subunits
  HitLevel level = HitLevel::Mid;
  bool knockDown = false;
  FightBox hit;
  FightBox hurt;
  int advance = 0;  // subunits a step, through start-up and active steps
  int invulnerable = 0;
  std::vector<int> cancels;

  bool IsThrow() const { return button == MoveButton::Throw; }
  bool IsSpecial() const {
    return motion == MoveMotion::QuarterForward || motion == MoveMotion::QuarterBack ||
           motion == MoveMotion::DragonPunch;
  }
  bool IsHeavy() const {
    return button == MoveButton::HeavyPunch || button == MoveButton::HeavyKick || IsSpecial();
  }
  int total() const { return startup + active + recovery; }
  // Steps are counted from 1, the move's first.
  bool IsActiveAt(int step) const { return step > startup && step <= startup + active; }
  bool IsStartupAt(int step) const { return step <= startup; }
};

}  // namespace ringside
