#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/framework/StructCodec.h"
#include "platform/framework/fight/MoveRecord.h"

namespace ringside {

// How a fighter moves and what it can do, as the content gives it (one file per fighter,
// content/fighters/NAME.json). Speeds are stage units per second, times fixed steps, boxes
// [x, y, width, height] as in MoveRecord. A style without moves fights with Standard()'s.
struct FighterStyle {
  using IsFieldStruct = FighterStyle;

  float backWalkSpeed = 2.4f;
  float dashSpeed = 9.0f;  // a double tap forward
  int dashSteps = 12;
  float backDashSpeed = 8.0f;  // a double tap back
  int backDashSteps = 14;
  float jumpHeight = 1.6f;
  int jumpSteps = 40;      // in the air
  float jumpSpeed = 3.2f;  // forward or back while in the air
  std::array<float, 4> standHurt{-0.35f, 0, 0.7f, 1.8f};
  std::array<float, 4> crouchHurt{-0.4f, 0, 0.8f, 1.1f};
  std::array<float, 4> airHurt{-0.35f, 0.2f, 0.7f, 1.4f};
  std::vector<MoveRecord> moves;

  // The first bad value or broken link among the moves (a name given twice, a cancel into a
  // move that is not there), naming the move and the field; empty when all are good.
  std::string Problem() const;
  // A plain set of moves for a fighter the content gives none: punches, kicks, a sweep, a
  // jumping kick, a throw and two specials.
  static const FighterStyle& Standard();

  template <class V>
  static void Members(V& v) {
    v("backWalkSpeed", &FighterStyle::backWalkSpeed);
    v("dashSpeed", &FighterStyle::dashSpeed);
    v("dashSteps", &FighterStyle::dashSteps);
    v("backDashSpeed", &FighterStyle::backDashSpeed);
    v("backDashSteps", &FighterStyle::backDashSteps);
    v("jumpHeight", &FighterStyle::jumpHeight);
    v("jumpSteps", &FighterStyle::jumpSteps);
    v("jumpSpeed", &FighterStyle::jumpSpeed);
    v("standHurt", &FighterStyle::standHurt);
    v("crouchHurt", &FighterStyle::crouchHurt);
    v("airHurt", &FighterStyle::airHurt);
    v("moves", &FighterStyle::moves);
  }
};

}  // namespace ringside
