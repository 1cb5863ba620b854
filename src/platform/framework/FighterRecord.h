#pragma once

#include <string>

#include "platform/engine/Color.h"
#include "platform/framework/StructCodec.h"
#include "platform/framework/fight/FighterStyle.h"

namespace ringside {

// A fighter the players can choose: what the menus show and what the battle is built from.
struct FighterRecord {
  using IsFieldStruct = FighterRecord;
  static constexpr const char* kErrorLabel = "fighter";
  std::string name;
  std::string smallPortrait;   // picture for grids
  std::string bigPortrait;     // picture for the selection and loading screens
  std::string selectionSound;  // played when the fighter is chosen; may be empty
  int maxLife = 1000;
  int attack = 100;
  int defence = 100;
  float walkSpeed = 3.0f;
  Color color{200, 200, 200, 255};  // the fighter's own colour where it is drawn
  FighterStyle style;               // how it moves and its moves (content/fighters/NAME.json)

  template <class V>
  static void Members(V& v) {
    v("name", &FighterRecord::name);
    v("smallPortrait", &FighterRecord::smallPortrait);
    v("bigPortrait", &FighterRecord::bigPortrait);
    v("selectionSound", &FighterRecord::selectionSound);
    v("maxLife", &FighterRecord::maxLife);
    v("attack", &FighterRecord::attack);
    v("defence", &FighterRecord::defence);
    v("walkSpeed", &FighterRecord::walkSpeed);
    v("color", &FighterRecord::color);
    v("style", &FighterRecord::style);
  }
};

}  // namespace ringside
