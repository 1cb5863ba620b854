#pragma once

#include <string>

#include "platform/framework/fight/FightHash.h"
#include "platform/framework/fight/FighterStyle.h"

namespace ringside {

// A fighter as it enters a battle.
struct FighterSetup {
  std::string name;
  int maxLife = 1000;
  int attack = 100;        // percent of a move's base damage dealt
  int defence = 100;       // damage taken is divided by defence / 100
  float walkSpeed = 3.0f;  // stage units per second, forward
  FighterStyle style;      // its moves and the rest of its movement; none: the standard set

  // Everything of it that changes a fight.
  void AddTo(FightHash& hash) const {
    hash.AddText(name);
    hash.AddInt(maxLife);
    hash.AddInt(attack);
    hash.AddInt(defence);
    hash.AddFloat(walkSpeed);
    hash.AddText(FieldCodec<FighterStyle>::Write(style).dump());
  }
};

}  // namespace ringside
