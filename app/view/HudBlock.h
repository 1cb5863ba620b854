#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "view/ScreenItem.h"

namespace ringside {

// What a fighter is doing, as a host draws it.
enum class FighterPose : std::uint8_t {
  Idle,
  Walk,
  Dash,
  Crouch,
  Jump,
  Punch,     // standing punches
  Kick,      // standing kicks
  LowPunch,  // crouching punches
  Sweep,     // crouching kicks
  Uppercut,  // a rising special
  Lunge,     // a special that carries forward
  AirPunch,
  AirKick,
  Block,
  CrouchBlock,
  Hit,
  Fall,         // hit in the air
  KnockedDown,  // on the floor, getting up later
  WakeUp,
  Throw,
  Thrown,
  Parry,
  KnockedOut
};

// What flashes on a fighter: a hit spark, a block spark, the parry flash, a counter hit.
enum class FighterEffect : std::uint8_t { None, Hit, Block, Parry, CounterHit };

// The battle HUD as a player reads it: both names with the round timer, both life bars,
// the won-round indicators, the fighters on the stage, the alerts and the info line.
// Hosts draw it as one block where its item stands in the view; `layout` says where the
// content places each of the HUD's widgets, for hosts that draw them there.
struct HudBlock {
  static constexpr int kRoundSlots = 8;  // indicators placed per player

  // Won-round indicators of one player: `count` shown, bit i set when round i is won.
  struct Rounds {
    int count = 0;
    std::uint32_t won = 0;
    friend bool operator==(const Rounds&, const Rounds&) = default;
  };
  struct Life {
    bool shown = false;
    float fraction = 0;  // 0 (none) to 1 (full)
    friend bool operator==(const Life&, const Life&) = default;
  };
  // A label's place and look.
  struct Label {
    ScreenRect rect;
    TextLook look;
    friend bool operator==(const Label&, const Label&) = default;
  };
  struct Layout {
    Label name1, name2, timer, alert1, alert2, mainAlert, info;
    ScreenRect life1, life2, portrait1, portrait2;
    std::array<ScreenRect, kRoundSlots> rounds1{}, rounds2{};
    friend bool operator==(const Layout&, const Layout&) = default;
  };
  // One fighter on the stage.
  struct Figure {
    FighterPose pose = FighterPose::Idle;
    float progress = 0;  // 0 to 1 through an attack, a hit, a jump, a fall
    int facing = 1;      // +1 right, -1 left
    float lift = 0;      // height above the floor, in the stage positions' scale
    FighterEffect effect = FighterEffect::None;
    float effectProgress = 0;  // 0 as it starts to 1 as it fades
    Color color;
    friend bool operator==(const Figure&, const Figure&) = default;
  };
  // A box of the fight in the stage positions' scale: left and bottom, width and height.
  struct Box {
    float x = 0, y = 0, w = 0, h = 0;
    bool hit = false;  // a hit box; else a hurt box
    friend bool operator==(const Box&, const Box&) = default;
  };
  static constexpr int kBoxes = 4;
  // The training room's tools: the input display, the frame data and frame advantage of
  // the last move that met the opponent, and the boxes while they are switched on.
  struct Training {
    bool shown = false;
    std::string inputs;  // player 1's last inputs, newest first
    std::string move;    // "Jab: start-up 4, active 2, recovery 7"
    std::string result;  // "blocked, +2"
    std::string dummy;   // what the dummy does
    int boxCount = 0;
    std::array<Box, kBoxes> boxes{};
    friend bool operator==(const Training&, const Training&) = default;
  };

  ScreenRect rect;
  std::string name1, name2, timer;
  Life life1, life2;
  Rounds rounds1, rounds2;
  bool fighting = false;         // the fight loop runs: the stage positions mean something
  float stage1 = 0, stage2 = 0;  // positions on the stage, 0 (left end) to 1 (right end)
  std::string alert1, alert2, mainAlert, info;

  Layout layout;
  std::string portrait1, portrait2;  // the portraits' pictures (empty: none shown)
  std::string roundWonPicture;
  std::string stagePicture;  // the selected stage's picture
  Figure figure1, figure2;   // while fighting
  Training training;
};

}  // namespace ringside
