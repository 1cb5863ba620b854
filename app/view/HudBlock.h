#pragma once

#include <cstdint>
#include <string>

#include "view/ScreenItem.h"

namespace ringside {

// The battle HUD as a player reads it: both names with the round timer, both life bars,
// the won-round indicators, the fighters on the stage, the alerts and the info line.
// Hosts draw it as one block where its item stands in the view.
struct HudBlock {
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

  ScreenRect rect;
  std::string name1, name2, timer;
  std::string portrait1, portrait2;  // the fighters' pictures (the names are their captions)
  Life life1, life2;
  Rounds rounds1, rounds2;
  bool fighting = false;         // the fight loop runs: the stage positions mean something
  float stage1 = 0, stage2 = 0;  // positions on the stage, 0 (left end) to 1 (right end)
  std::string alert1, alert2, mainAlert, info;
};

}  // namespace ringside
