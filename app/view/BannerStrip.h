#pragma once

#include <string_view>

#include "platform/ads/AdBackend.h"
#include "view/ScreenItem.h"

namespace ringside {

// A banner ad as both hosts show it: along the edge of the screen its position setting
// names, in a strip the layout keeps free, so that no control of the game lies under it.
// The banner sits in the strip to the left, in the middle or to the right as placed; a
// banner taller than a quarter of the screen is shown smaller to fit (a medium rectangle
// on a phone held sideways). A banner placed in the centre of the screen has no edge
// whose strip could be kept free: it is shown in the middle of a strip at the bottom.
struct BannerStrip {
  bool shown = false;
  bool top = false;  // the strip runs along the top edge (else the bottom)
  AdNetwork network = AdNetwork::AdMob;
  std::string_view size;  // the SDK's name for it
  ScreenRect strip;       // kept free of the game
  ScreenRect banner;      // within the strip

  bool operator==(const BannerStrip&) const = default;
};

}  // namespace ringside
