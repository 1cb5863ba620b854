/*
 * Holds the fixed table of keys that answer a full-screen ad.
 */
#include "view/AdOverlay.h"

#include <array>

namespace ringside {

std::span<const AdOverlay::Action> AdOverlay::Actions() {
  // Static, because the returned span merely points at the array, which must outlive the call.
  static constexpr std::array<Action, 5> kActions{{
      {'w', "watch to the end", ViewerAction::Finish},
      {'s', "skip", ViewerAction::Skip},
      {'x', "close", ViewerAction::Skip},
      {'t', "watch and tap it", ViewerAction::Tap},
      {'l', "tap it and leave the game", ViewerAction::Leave},
  }};
  return kActions;
}

}  // namespace ringside
