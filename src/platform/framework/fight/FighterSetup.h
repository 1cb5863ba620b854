#pragma once

#include <string>

namespace ringside {

// A fighter as it enters a battle.
struct FighterSetup {
  std::string name;
  int maxLife = 1000;
  int attack = 100;        // percent of a move's base damage dealt
  int defence = 100;       // damage taken is divided by defence / 100
  float walkSpeed = 3.0f;  // stage units per second
};

}  // namespace ringside
