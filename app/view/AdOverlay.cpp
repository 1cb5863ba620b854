#include "view/AdOverlay.h"

#include <array>

namespace ringside {

std::span<const AdOverlay::Action> AdOverlay::Actions() {
  static constexpr std::array<Action, 3> kActions{{
      {'w', "watch to the end", ViewerAction::Finish},
      {'s', "skip", ViewerAction::Skip},
      {'x', "close", ViewerAction::Skip},
  }};
  return kActions;
}

}  // namespace ringside
