#pragma once

#include <string_view>

namespace ringside {

// How a host (the terminal build, a script) presses a player's controls: "left",
// "right", "up", "down", "confirm", "cancel", and the fight keys "attack", "block",
// "special". The fighting framework provides it.
class InputInjector {
 public:
  virtual ~InputInjector() = default;
  virtual void Press(int player, std::string_view input) = 0;
};

}  // namespace ringside
