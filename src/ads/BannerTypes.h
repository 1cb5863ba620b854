#pragma once

namespace ringside {

// The game's banner placement and size (fixed integer values).
enum class BannerPosition {
  Bottom = 0,
  Top = 1,
  TopLeft = 2,
  TopRight = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Center = 6
};
enum class BannerSize {
  Banner = 0,
  SmartBanner = 1,
  MediumRectangle = 2,
  IABBanner = 3,
  Leaderboard = 4
};

}  // namespace ringside
