#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/framework/StructCodec.h"

namespace ringside {

// One move of a fighter as the content gives it. Times are in fixed steps (frames at 60
// steps a second), distances in stage units, boxes [x, y, width, height] with x forward of
// the fighter's feet and y up from the floor.
struct MoveRecord {
  using IsFieldStruct = MoveRecord;
  static constexpr const char* kErrorLabel = "move";

  std::string name;
  std::string button = "lp";     // "lp", "hp", "lk", "hk", "throw"
  std::string stance = "stand";  // "stand", "crouch", "air"
  std::string motion;            // "", "qcf", "qcb", "dp", "forward", "back"
  int startup = 5;               // steps before it can hit
  int active = 3;                // steps in which it can hit (once)
  int recovery = 10;             // steps after, in which the fighter is open
  int damage = 40;               // before attack, defence and combo scaling
  int hitStun = 16;              // steps the target cannot act after a hit
  int blockStun = 10;            // steps the target stays in its guard after a block
  float pushback = 0.3f;         // how far a hit or a block pushes the target
  std::string level = "mid";     // "high", "mid", "low" (blocked crouching), "overhead"
  bool knockDown = false;        // a hit puts the target on the floor
  std::array<float, 4> hit{0.2f, 1.0f, 0.6f, 0.3f};
  std::array<float, 4> hurt{0, 0, 0, 0};  // the move's own hurt box; width 0: none
  float advance = 0;                      // how far it carries the fighter forward
  int invulnerable = 0;                   // steps from its start in which nothing hits
  std::vector<std::string> cancels;       // moves it cancels into once it connects

  // The first bad value as "field: what is wrong, got value", empty when all are good.
  std::string Problem() const;

  template <class V>
  static void Members(V& v) {
    v("name", &MoveRecord::name);
    v("button", &MoveRecord::button);
    v("stance", &MoveRecord::stance);
    v("motion", &MoveRecord::motion);
    v("startup", &MoveRecord::startup);
    v("active", &MoveRecord::active);
    v("recovery", &MoveRecord::recovery);
    v("damage", &MoveRecord::damage);
    v("hitStun", &MoveRecord::hitStun);
    v("blockStun", &MoveRecord::blockStun);
    v("pushback", &MoveRecord::pushback);
    v("level", &MoveRecord::level);
    v("knockDown", &MoveRecord::knockDown);
    v("hit", &MoveRecord::hit);
    v("hurt", &MoveRecord::hurt);
    v("advance", &MoveRecord::advance);
    v("invulnerable", &MoveRecord::invulnerable);
    v("cancels", &MoveRecord::cancels);
  }
};

}  // namespace ringside
