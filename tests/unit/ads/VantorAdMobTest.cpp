/*
 * Checks how the game's AdMob adapter translates banner positions and sizes into SDK values, and
 * in what order its closed handler replaces a used interstitial.
 */
#include "AdsAppFixture.h"
#include "ads/Vantor_AdMob.h"

namespace ringside {
namespace {

// Positions are compared as plain numbers, so a renumbered enum on the SDK side is noticed too:
// Bottom must give 1 and Top 0.
TEST(VantorAdMobMapping, OnlyTopAndBottomChangeTheirNumber) {
  const std::pair<BannerPosition, int> positions[] = {
      {BannerPosition::Bottom, 1},     {BannerPosition::Top, 0},
      {BannerPosition::TopLeft, 2},    {BannerPosition::TopRight, 3},
      {BannerPosition::BottomLeft, 4}, {BannerPosition::BottomRight, 5},
      {BannerPosition::Center, 6}};
  for (auto [game, sdk] : positions)
    EXPECT_EQ(static_cast<int>(Vantor_AdMob::ToAdPosition(game)), sdk)
        << "game position " << static_cast<int>(game);
  const std::pair<BannerSize, admob::AdSize> sizes[] = {
      {BannerSize::Banner, admob::AdSize::Banner},
      {BannerSize::SmartBanner, admob::AdSize::SmartBanner},
      {BannerSize::MediumRectangle, admob::AdSize::MediumRectangle},
      {BannerSize::IABBanner, admob::AdSize::IABBanner},
      {BannerSize::Leaderboard, admob::AdSize::Leaderboard}};
  for (auto [game, sdk] : sizes) EXPECT_EQ(Vantor_AdMob::ToAdSize(game), sdk);
}

class VantorAdMob : public AdsApp {};

// The closed handler makes the next interstitial before it writes its line.
TEST_F(VantorAdMob, InterstitialClosedMakesANewOneBeforeItsLine) {
  StartGame();
  const std::string create = "CreateInterstitialAd(ca-app-pub-0000000000000000/3333333333)";
  int madeWhenLogged = -1;
  // Takes the creation count at the moment the line is logged. A handler that logged first would
  // record before instead of before + 1; -1 means the line hasn't come yet.
  log_->SetSink([&](const LogEntry& entry) {
    if (entry.text == "HandleInterstitialClosed event received")
      madeWhenLogged = backend().CallCount(AdNetwork::AdMob, create);
  });
  ASSERT_TRUE(FramesUntil([] { return Vantor_AdMob::interstitial()->IsLoaded(); }));
  Vantor_AdMob::interstitial()->Show();  // the show alone, without the adapter's reload
  // Read before another frame runs, so the replacement made on closing isn't in it yet.
  const int before = backend().CallCount(AdNetwork::AdMob, create);
  ASSERT_TRUE(FramesUntil([&] { return madeWhenLogged >= 0; }));
  EXPECT_EQ(madeWhenLogged, before + 1);
}

}  // namespace
}  // namespace ringside
