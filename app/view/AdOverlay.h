#pragma once

#include <span>
#include <string>

#include "platform/ads/AdBackend.h"

namespace ringside {

// A full-screen ad waiting for the player: it covers the game, and only its own actions
// take keys (or clicks) while it is shown.
struct AdOverlay {
  struct Action {
    char key;
    const char* label;  // "watch to the end"
    ViewerAction answer;
  };
  // The overlay's actions, in the order they are drawn. Enter also watches and Esc closes.
  static std::span<const Action> Actions();

  bool shown = false;
  AdNetwork network = AdNetwork::Mediation;
  AdFormat format = AdFormat::Interstitial;
  std::string placement;
};

}  // namespace ringside
