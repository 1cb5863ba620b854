/*
 * Checks the simulated ad SDKs against one engine, one AdBackend and one AdSimulator, which the
 * fixture builds anew for each test. A test scripts the backend (fill, delay, viewer, reward,
 * failing calls), drives an SDK object as the game would, and moves time on with Seconds. SDK
 * handlers append to `events`, so comparing that list checks both which events came and their
 * order. The backend's counters then confirm what the events alone don't show, such as requests,
 * fills, rewards and clicks.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/AdBackend.h"
#include "platform/ads/AdSimulator.h"
#include "platform/ads/SimulatedAdMob.h"
#include "platform/ads/SimulatedIronSource.h"
#include "platform/ads/SimulatedVideoAds.h"
#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"

namespace ringside {
namespace {

// An owner whose death the test controls.
struct Owner : Entity {
  void Die() { EndLife(); }
};

// A load is answered after 0.5 s and a show lasts 1 s, so the tests step 0.6 s to get past a load
// and 1.1 s to get past a show. The viewer watches to the end unless a test says otherwise.
Settings BackendSettings() {
  return Settings(nlohmann::json::parse(R"({"ads": {"backend": {
      "fill": true, "latency": 0.5, "showSeconds": 1.0, "viewer": "finish"}}})"));
}

class SimulatedAds : public ::testing::Test {
 protected:
  SimulatedAds()
      : engine(EngineConfig{}, BackendSettings(), device),
        backend(std::make_shared<AdBackend>(engine.settings())),
        sim(std::make_shared<AdSimulator>(engine, backend)) {
    engine.MakeCurrent();
  }
  // The destructor body runs before the members are destroyed, so the simulator shuts down while
  // engine and backend still exist.
  ~SimulatedAds() override { sim->Shutdown(); }

  void Seconds(double s) { engine.Advance(s); }

  // The order of these members matters, as they are built from top to bottom: the engine takes the
  // device, the backend reads the engine's settings, and the simulator takes both.
  Device device;
  Engine engine;
  std::shared_ptr<AdBackend> backend;
  std::shared_ptr<AdSimulator> sim;
  std::vector<std::string> events;
};

admob::AdRequest Request() { return admob::AdRequestBuilder().AddTestDevice("1").Build(); }

// A full-screen ad covers the game from its show until the viewer is done with it, also
// when the player decides and when the show is dropped unanswered; real-time timers (the
// SDK's own) run on meanwhile.
TEST_F(SimulatedAds, AFullScreenAdCoversTheGameUntilTheViewerIsDone) {
  int ended = 0;
  bool coveredAtEnd = true;
  auto end = [&](ViewerAction) {
    ++ended;
    // Read inside the callback, to prove that the cover is already gone when the game hears of the
    // end.
    coveredAtEnd = engine.IsCovered();
  };
  sim->Show(AdNetwork::AdMob, AdFormat::Interstitial, "interstitial", end);
  EXPECT_TRUE(engine.IsCovered());
  const double gameTime = engine.time();
  Seconds(0.5);
  // Game time stands still under the cover although half a second was advanced.
  EXPECT_EQ(engine.time(), gameTime);
  EXPECT_TRUE(engine.IsCovered());
  // 0.5 + 0.6 = 1.1 s, just past the 1 s a show lasts.
  Seconds(0.6);  // the show's second, on real time
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(coveredAtEnd);
  EXPECT_FALSE(engine.IsCovered());
  // Game time moves again within the same step, in what remains of it after the show ended.
  EXPECT_GT(engine.time(), gameTime);

  backend->SetDefaultViewer(std::nullopt);  // the player decides
  sim->Show(AdNetwork::Video, AdFormat::Rewarded, "rewardedVideo", end);
  sim->Show(AdNetwork::Mediation, AdFormat::Interstitial, "interstitial", end);
  // Far longer than a show's 1 s, so the passing of time alone does not end a show that waits for
  // an answer.
  Seconds(5);
  EXPECT_TRUE(engine.IsCovered());
  EXPECT_TRUE(backend->AnswerPendingShow(ViewerAction::Skip));
  EXPECT_TRUE(engine.IsCovered());  // the second one is still up
  backend->DropPendingShows(sim.get());
  EXPECT_FALSE(engine.IsCovered());
  // The answered show raised the count from 1 to 2; the dropped one lifted its cover without
  // calling back.
  EXPECT_EQ(ended, 2);
}

TEST_F(SimulatedAds, InterstitialIsLoadedOnlyWhenAShowWillDisplayAnAd) {
  SimulatedAdMob admob(sim);
  auto ad = admob.CreateInterstitialAd("unit");
  ad->OnAdFailedToLoad.Add(
      [&](const admob::AdFailedToLoadEventArgs& e) { events.push_back("failed " + e.Message); });
  ad->LoadAd(Request());
  // The request has been made, but its answer is still 0.5 s away.
  EXPECT_FALSE(ad->IsLoaded());
  Seconds(0.6);
  EXPECT_TRUE(ad->IsLoaded());
  ad->Show();
  EXPECT_FALSE(ad->IsLoaded());  // used: an interstitial shows once

  // From here on this format gets no fill, answered after 0.2 s. The first ad has had its answer
  // already and is not affected.
  backend->SetAnswer(AdNetwork::AdMob, "interstitial", false, 0.2);
  auto empty = admob.CreateInterstitialAd("unit");
  empty->OnAdFailedToLoad.Add(
      [&](const admob::AdFailedToLoadEventArgs& e) { events.push_back("failed " + e.Message); });
  empty->LoadAd(Request());
  Seconds(1.5);
  EXPECT_FALSE(empty->IsLoaded());
  // Both ads have the same handler, so a single entry also proves that the filled load reported no
  // failure.
  EXPECT_EQ(events, std::vector<std::string>{"failed No fill"});
  AdStats s = backend->Stats(AdNetwork::AdMob, AdFormat::Interstitial);
  // Two requests split into one fill and one no-fill; the single show is the first ad's.
  EXPECT_EQ(s.loadsRequested, 2);
  EXPECT_EQ(s.filled, 1);
  EXPECT_EQ(s.notFilled, 1);
  EXPECT_EQ(s.shows, 1);
}

TEST_F(SimulatedAds, DroppedObjectFinishesItsEventsThenIsReleasedAndSkipsDeadOwners) {
  SimulatedAdMob admob(sim);
  Owner dead, alive;
  {
    auto ad = admob.CreateInterstitialAd("unit");
    // Handlers added with an owner are skipped once that owner is dead; the one tied to `alive`
    // shows that the event itself was still raised.
    ad->OnAdLoaded.Add(dead, [&] { events.push_back("dead owner"); });
    ad->OnAdLoaded.Add(alive, [&] { events.push_back("loaded"); });
    ad->LoadAd(Request());
  }  // the game dropped it while it loads
  // Dies after the request and before the answer, so the owner has to be checked when the event is
  // delivered, not just when the handler is added.
  dead.Die();
  // The test's own pointer is gone, yet the ad counts as live until its pending load has been
  // answered.
  EXPECT_EQ(backend->Live(AdNetwork::AdMob, AdFormat::Interstitial), 1);
  Seconds(0.6);
  EXPECT_EQ(events, std::vector<std::string>{"loaded"});
  EXPECT_EQ(backend->Live(AdNetwork::AdMob, AdFormat::Interstitial), 0);
}

// One setting of reward order and viewer, with the full list of events it must produce.
struct RewardOrderCase {
  bool afterClose;
  ViewerAction viewer;
  std::vector<std::string> expected;
};

class RewardOrder : public SimulatedAds, public ::testing::WithParamInterface<RewardOrderCase> {};

TEST_P(RewardOrder, AdMobRewardedEventsInOrderWithOneRewardPerWatchedVideo) {
  const RewardOrderCase& c = GetParam();
  backend->SetRewardAfterClose(c.afterClose);
  // Holds for one show; after that the default viewer is back.
  backend->SetNextViewer(c.viewer);
  SimulatedAdMob admob(sim);
  auto video = admob.RewardBasedVideoAdInstance();
  EXPECT_EQ(video, admob.RewardBasedVideoAdInstance());  // one shared object
  video->OnAdOpening.Add([&] { events.push_back("opening"); });
  video->OnAdStarted.Add([&] { events.push_back("started"); });
  video->OnAdRewarded.Add([&](const admob::Reward& r) { events.push_back("rewarded " + r.Type); });
  video->OnAdClosed.Add([&] { events.push_back("closed"); });
  video->LoadAd(Request(), "unit");
  // Counted as a request but not as a fill, hence 2 requested and 1 filled below.
  video->LoadAd(Request(), "unit");  // while loading: no second ad
  Seconds(0.6);
  ASSERT_TRUE(video->IsLoaded());
  video->Show();
  // Showing uses up the loaded ad at once, before the show has ended.
  EXPECT_FALSE(video->IsLoaded());
  // Leaves room after the 1 s show for a reward that comes later than the close.
  Seconds(2);
  EXPECT_EQ(events, c.expected);
  AdStats s = backend->Stats(AdNetwork::AdMob, AdFormat::Rewarded);
  EXPECT_EQ(s.loadsRequested, 2);
  EXPECT_EQ(s.filled, 1);
  // Skipping closes the video without a reward, so neither the event nor the count may appear.
  EXPECT_EQ(s.rewards, c.viewer == ViewerAction::Finish ? 1 : 0);
}

// A finished video is tried with the reward before and after the close. A skipped one needs a
// single case, as it has no reward to order.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewardOrder,
    ::testing::Values(
        RewardOrderCase{
            false, ViewerAction::Finish, {"opening", "started", "rewarded coins", "closed"}},
        RewardOrderCase{
            true, ViewerAction::Finish, {"opening", "started", "closed", "rewarded coins"}},
        RewardOrderCase{false, ViewerAction::Skip, {"opening", "started", "closed"}}));

TEST_F(SimulatedAds, AdMobEventsCanComeFromAnotherThread) {
  backend->SetAdMobEventThread(true);
  backend->SetAdMobEventThreadFree(true);
  SimulatedAdMob admob(sim);
  auto video = admob.RewardBasedVideoAdInstance();
  const std::thread::id main = std::this_thread::get_id();
  // Atomic because the handler writes it on the delivery thread while the test's thread goes on
  // running frames.
  std::atomic<bool> otherThread{false};
  video->OnAdLoaded.Add([&] {
    otherThread = std::this_thread::get_id() != main;
    // `events` has no lock, so the handler doesn't touch it directly: the append is posted and
    // runs on the test's thread during a frame.
    engine.Post([&] { events.push_back("loaded on main"); });
  });
  video->LoadAd(Request(), "unit");
  // The delivery thread runs at its own pace: frames go on until the hand-off arrives.
  for (int frame = 0; frame < 20000 && events.empty(); ++frame) {
    engine.RunFrames(1);
    // Real sleep, since the other thread doesn't follow the engine's time. 20000 frames of 200
    // microseconds give it at least 4 s; after that the loop ends and the checks below fail
    // instead of hanging.
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  EXPECT_TRUE(otherThread);
  EXPECT_EQ(events, std::vector<std::string>{"loaded on main"});
}

TEST_F(SimulatedAds, MediationKeepsARewardedVideoAvailableByItself) {
  auto source = std::make_shared<SimulatedIronSource>(sim, "adv", "1.0");
  auto& ev = source->events();
  ev.onRewardedVideoAvailabilityChangedEvent.Add(
      [&](bool available) { events.push_back(available ? "available" : "unavailable"); });
  ev.onRewardedVideoAdOpenedEvent.Add([&] { events.push_back("opened"); });
  ev.onRewardedVideoAdStartedEvent.Add([&] { events.push_back("started"); });
  ev.onRewardedVideoAdEndedEvent.Add([&] { events.push_back("ended"); });
  ev.onRewardedVideoAdRewardedEvent.Add(
      [&](const ironsource::IronSourcePlacement&) { events.push_back("rewarded"); });
  ev.onRewardedVideoAdClosedEvent.Add([&] { events.push_back("closed"); });

  // Starts without fill, so that the later change to available can come from nothing but the SDK's
  // own retry.
  backend->SetAnswer(AdNetwork::Mediation, "rewarded", false, 0.5);
  EXPECT_FALSE(source->Agent().isRewardedVideoAvailable());
  source->Agent().init("key");
  Seconds(1);
  EXPECT_FALSE(source->Agent().isRewardedVideoAvailable());
  backend->SetAnswer(AdNetwork::Mediation, "rewarded", true, 0.5);
  Seconds(10);  // the SDK retries by itself
  ASSERT_TRUE(source->Agent().isRewardedVideoAvailable());
  source->Agent().showRewardedVideo();
  Seconds(1.2);
  // The first "unavailable" belongs to the time without fill, the second to the show using up the
  // video. At 1.2 s the 1 s show is over but the 0.5 s reload is not, so no further "available" is
  // in the list yet.
  EXPECT_EQ(events, (std::vector<std::string>{"unavailable", "available", "unavailable", "opened",
                                              "started", "ended", "rewarded", "closed"}));
  Seconds(1);
  EXPECT_TRUE(source->Agent().isRewardedVideoAvailable());  // loaded again after the show
  // Neither the retry nor the reload after the show counts as another init.
  EXPECT_EQ(backend->CallCount(AdNetwork::Mediation, "init"), 1);
}

TEST_F(SimulatedAds, VideoNetworkResultsFollowTheViewerAndSkipDeadOwners) {
  SimulatedVideoAds::Config config;
  config.placements = {{"rewardedVideo", AdFormat::Rewarded}, {"video", AdFormat::Interstitial}};
  // Only the rewarded placement loads by itself after Initialize; "video" is known but stays
  // empty, which the not-ready checks below rely on.
  config.autoLoad = {"rewardedVideo"};
  auto video = std::make_shared<SimulatedVideoAds>(sim, config);
  EXPECT_FALSE(video->IsReady("rewardedVideo"));
  video->Initialize("12345", false);
  Seconds(0.6);
  EXPECT_TRUE(video->IsReady("rewardedVideo"));
  EXPECT_FALSE(video->IsReady());  // the default placement was not loaded

  std::vector<videoads::ShowResult> results;
  auto record = [&](videoads::ShowResult r) { results.push_back(r); };
  for (ViewerAction viewer : {ViewerAction::Finish, ViewerAction::Skip, ViewerAction::Fail}) {
    backend->SetNextViewer(viewer);
    ASSERT_TRUE(video->IsReady("rewardedVideo"));
    video->Show("rewardedVideo", videoads::ShowOptions{record, std::nullopt});
    EXPECT_FALSE(video->IsReady("rewardedVideo"));
    // 1 s of show plus 0.5 s of loading is 1.5 s, so the next round finds the placement ready.
    Seconds(1.6);  // shown, then loaded again by itself
  }
  // A show without a loaded ad still calls back, with Failed; that is the fourth result below.
  video->Show("video", videoads::ShowOptions{record, std::nullopt});  // not ready
  Owner gone;
  video->Show("rewardedVideo", videoads::ShowOptions::For(gone, record));
  // The show has begun but not ended, so its result comes due when the owner is already dead.
  gone.Die();
  Seconds(1.6);
  // Five shows but four results: three from the loop, one from the placement that was not ready,
  // and none for the dead owner.
  EXPECT_EQ(results, (std::vector<videoads::ShowResult>{
                         videoads::ShowResult::Finished, videoads::ShowResult::Skipped,
                         videoads::ShowResult::Failed, videoads::ShowResult::Failed}));
  // The last video was watched: counted, though its callback had nobody to reach.
  EXPECT_EQ(backend->Stats(AdNetwork::Video, AdFormat::Rewarded).rewards, 2);
}

TEST_F(SimulatedAds, PlayerDecidesAPendingShow) {
  // Without a default viewer a show stays pending until AnswerPendingShow decides it.
  backend->SetDefaultViewer(std::nullopt);
  SimulatedAdMob admob(sim);
  auto video = admob.RewardBasedVideoAdInstance();
  video->OnAdRewarded.Add([&](const admob::Reward&) { events.push_back("rewarded"); });
  video->OnAdClosed.Add([&] { events.push_back("closed"); });
  video->LoadAd(Request(), "unit");
  Seconds(0.6);
  EXPECT_FALSE(backend->PendingShowQuery());
  video->Show();
  // Five times a show's normal length, and still neither a reward nor a close may arrive.
  Seconds(5);
  auto pending = backend->PendingShowQuery();
  ASSERT_TRUE(pending);
  EXPECT_EQ(pending->network, AdNetwork::AdMob);
  EXPECT_EQ(pending->format, AdFormat::Rewarded);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(backend->AnswerPendingShow(ViewerAction::Skip));
  // A short step lets the events that follow from the answer be delivered.
  Seconds(0.1);
  EXPECT_EQ(events, std::vector<std::string>{"closed"});
  // The one pending show has been answered, so a second answer finds nothing and returns false.
  EXPECT_FALSE(backend->AnswerPendingShow(ViewerAction::Skip));
}

// What each SDK reports when the viewer taps its ad (and leaves the app for it).
struct TapCase {
  // Becomes the suffix of the test's name, so it must be unique among the cases and hold letters,
  // digits or underscores.
  const char* name;
  ViewerAction viewer;
  std::vector<std::string> expected;
};

class AdMobTaps : public SimulatedAds, public ::testing::WithParamInterface<TapCase> {};

TEST_P(AdMobTaps, RewardedAndInterstitialReportLeavingTheAppBeforeTheClose) {
  const TapCase& c = GetParam();
  SimulatedAdMob admob(sim);
  auto video = admob.RewardBasedVideoAdInstance();
  video->OnAdRewarded.Add([&](const admob::Reward& r) {
    // to_string prints 2.5 as "2.500000"; its first three characters give "2.5".
    events.push_back("rewarded " + std::to_string(r.Amount).substr(0, 3) + " " + r.Type);
  });
  video->OnAdLeavingApplication.Add([&] { events.push_back("left"); });
  video->OnAdClosed.Add([&] { events.push_back("closed"); });
  auto ad = admob.CreateInterstitialAd("unit");
  ad->OnAdLeavingApplication.Add([&] { events.push_back("interstitial left"); });
  ad->OnAdClosed.Add([&] { events.push_back("interstitial closed"); });
  backend->SetReward(AdNetwork::AdMob, {"gems", 2.5});
  video->LoadAd(Request(), "unit");
  ad->LoadAd(Request());
  Seconds(0.6);
  backend->SetNextViewer(c.viewer);
  video->Show();
  Seconds(1.1);
  // Set again because the video's show used up the first setting; otherwise the interstitial would
  // get the default viewer, who finishes.
  backend->SetNextViewer(c.viewer);
  ad->Show();
  Seconds(1.1);
  EXPECT_EQ(events, c.expected);
  // A plain tap raises the same events as finishing, so the click count is what tells the two
  // apart. Leaving the app counts as a click too.
  EXPECT_EQ(backend->Stats(AdNetwork::AdMob, AdFormat::Rewarded).clicks,
            c.viewer == ViewerAction::Finish ? 0 : 1);
}

// The leave case is the one that adds events: "left" comes before the close for both formats, and
// after the reward for the video.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdMobTaps,
    ::testing::Values(
        TapCase{
            "finish", ViewerAction::Finish, {"rewarded 2.5 gems", "closed", "interstitial closed"}},
        TapCase{"tap", ViewerAction::Tap, {"rewarded 2.5 gems", "closed", "interstitial closed"}},
        TapCase{
            "leave",
            ViewerAction::Leave,
            {"rewarded 2.5 gems", "left", "closed", "interstitial left", "interstitial closed"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimulatedAds, TappedBannersOpenAndCloseWhenTheViewerComesBack) {
  SimulatedAdMob admob(sim);
  auto banner = admob.CreateBannerView("unit", admob::AdSize::Banner, admob::AdPosition::Bottom);
  banner->OnAdOpening.Add([&] { events.push_back("opened"); });
  banner->OnAdLeavingApplication.Add([&] { events.push_back("left"); });
  banner->OnAdClosed.Add([&] { events.push_back("closed"); });
  EXPECT_FALSE(sim->TapBanner(AdNetwork::AdMob, ViewerAction::Tap));  // none loaded yet
  banner->LoadAd(Request());
  Seconds(0.6);
  EXPECT_TRUE(sim->TapBanner(AdNetwork::AdMob, ViewerAction::Leave));
  // Enough for the tap's first events but not for the viewer's return, which the next step of 1 s
  // brings along with "closed".
  Seconds(0.1);
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "left"}));
  Seconds(1);
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "left", "closed"}));
  // The banner is still loaded here; being hidden is enough to make a tap miss.
  banner->Hide();
  EXPECT_FALSE(sim->TapBanner(AdNetwork::AdMob, ViewerAction::Tap));  // not on screen

  auto source = std::make_shared<SimulatedIronSource>(sim, "adv", "1.0");
  auto& ev = source->events();
  std::vector<std::string> mediation;
  ev.onBannerAdClickedEvent.Add([&] { mediation.push_back("clicked"); });
  ev.onBannerAdScreenPresentedEvent.Add([&] { mediation.push_back("presented"); });
  ev.onBannerAdLeftApplicationEvent.Add([&] { mediation.push_back("left"); });
  ev.onBannerAdScreenDismissedEvent.Add([&] { mediation.push_back("dismissed"); });
  source->Agent().loadBanner(ironsource::IronSourceBannerSize::SMART(),
                             ironsource::IronSourceBannerPosition::TOP);
  Seconds(0.6);
  EXPECT_TRUE(sim->TapBanner(AdNetwork::Mediation, ViewerAction::Tap));
  Seconds(1.1);
  EXPECT_TRUE(sim->TapBanner(AdNetwork::Mediation, ViewerAction::Leave));
  Seconds(1.1);
  // The first three entries come from the plain tap, the last four from the tap that leaves the
  // app, which adds "left" before the dismissal.
  EXPECT_EQ(mediation, (std::vector<std::string>{"clicked", "presented", "dismissed", "clicked",
                                                 "presented", "left", "dismissed"}));
  source->Agent().destroyBanner();
  EXPECT_FALSE(sim->TapBanner(AdNetwork::Mediation, ViewerAction::Tap));
  // The tap on the destroyed banner was refused and is not counted.
  EXPECT_EQ(backend->Stats(AdNetwork::Mediation, AdFormat::Banner).clicks, 2);
}

TEST_F(SimulatedAds, MediationTapsRaiseClickedEventsAndARewardedInterstitialPays) {
  auto source = std::make_shared<SimulatedIronSource>(sim, "adv", "1.0");
  auto& ev = source->events();
  ev.onInterstitialAdShowSucceededEvent.Add([&] { events.push_back("succeeded"); });
  ev.onInterstitialAdRewardedEvent.Add([&] { events.push_back("interstitial rewarded"); });
  ev.onInterstitialAdClickedEvent.Add([&] { events.push_back("interstitial clicked"); });
  ev.onInterstitialAdClosedEvent.Add([&] { events.push_back("interstitial closed"); });
  ev.onRewardedVideoAdRewardedEvent.Add([&](const ironsource::IronSourcePlacement& p) {
    events.push_back("rewarded " + p.getRewardName() + " " + std::to_string(p.getRewardAmount()));
  });
  ev.onRewardedVideoAdClickedEvent.Add([&](const ironsource::IronSourcePlacement& p) {
    events.push_back("clicked " + p.getPlacementName());
  });
  ev.onRewardedVideoAdClosedEvent.Add([&] { events.push_back("closed"); });
  backend->SetReward(AdNetwork::Mediation, {"Gems", 5});
  // Makes the interstitial pay as well, so its reward event and count can be checked beside the
  // video's.
  backend->SetMediationInterstitialRewarded(true);
  source->Agent().init("key");
  // Interstitials must be requested, whereas the rewarded video shown below loads by itself after
  // init.
  source->Agent().loadInterstitial();
  Seconds(0.6);
  backend->SetNextViewer(ViewerAction::Tap);
  source->Agent().showInterstitial();
  Seconds(1.1);
  backend->SetNextViewer(ViewerAction::Leave);
  source->Agent().showRewardedVideo();
  Seconds(1.1);
  // Each reward precedes its click, and both precede the close. The video was shown without naming
  // a placement, so the click carries the default name.
  EXPECT_EQ(events,
            (std::vector<std::string>{"succeeded", "interstitial rewarded", "interstitial clicked",
                                      "interstitial closed", "rewarded Gems 5",
                                      "clicked DefaultRewardedVideo", "closed"}));
  EXPECT_EQ(backend->Stats(AdNetwork::Mediation, AdFormat::Interstitial).rewards, 1);
}

TEST_F(SimulatedAds, OfflineNoLoadFillsAndBackOnlineTheVideoNetworkTriesAgainByItself) {
  SimulatedVideoAds::Config config;
  config.placements = {{"rewardedVideo", AdFormat::Rewarded}};
  config.autoLoad = {"rewardedVideo"};
  auto video = std::make_shared<SimulatedVideoAds>(sim, config);
  SimulatedAdMob admob(sim);
  auto ad = admob.CreateInterstitialAd("unit");
  // Goes offline before either network asks for an ad, so both first loads meet the missing
  // connection.
  device.SetOnline(false);
  video->Initialize("12345", false);
  ad->LoadAd(Request());
  Seconds(1);
  EXPECT_FALSE(video->IsReady("rewardedVideo"));
  EXPECT_FALSE(ad->IsLoaded());
  device.SetOnline(true);
  Seconds(10);  // the retry after the no-fill
  EXPECT_TRUE(video->IsReady("rewardedVideo"));
  EXPECT_EQ(backend->CallCount(AdNetwork::Video, "Load(rewardedVideo)"),
            1);  // its own retry is not a call
}

TEST_F(SimulatedAds, RewardsComeFromTheSettingsAndAValueOfTheWrongTypeKeepsTheDefault) {
  // The item 3 is a number where text belongs, so the default name stays, while the valid amount
  // beside it is still used. 7.9 is cut to 7, not rounded to 8.
  Settings settings(nlohmann::json::parse(
      R"({"ads": {"backend": {"rewards": {"admob": {"item": "gems", "amount": 2.5},
                                          "mediation": {"item": 3, "amount": 7.9}}}}})"));
  AdBackend configured(settings);
  EXPECT_EQ(configured.Reward(AdNetwork::AdMob).item, "gems");
  EXPECT_EQ(configured.Reward(AdNetwork::AdMob).amount, 2.5);
  EXPECT_EQ(configured.Reward(AdNetwork::Mediation).item, "Virtual Item");
  EXPECT_EQ(configured.Reward(AdNetwork::Mediation).amount, 7);  // a placement's is whole
  // The fixture's settings have no rewards block, so its backend shows the plain defaults.
  EXPECT_EQ(backend->Reward(AdNetwork::AdMob).item, "coins");
  EXPECT_EQ(backend->Reward(AdNetwork::AdMob).amount, 10);
}

TEST_F(SimulatedAds, CallsSetToFailThrowAsTheBridgeDoesUntilSetBack) {
  // A key names the network and then the call, and its value becomes the error text; "nonsense"
  // fits no call and must do no harm.
  Settings settings(nlohmann::json::parse(
      R"({"ads": {"backend": {"throwing": {"video.Show": "bridge: show failed",
                                           "admob.RewardBasedVideoAd.IsLoaded": "bridge: isLoaded",
                                           "nonsense": "ignored"}}}})"));
  auto failing = std::make_shared<AdBackend>(settings);
  auto failingSim = std::make_shared<AdSimulator>(engine, failing);
  auto video = std::make_shared<SimulatedVideoAds>(failingSim, SimulatedVideoAds::Config{});
  SimulatedAdMob admob(failingSim);
  // Failure is set per call: Show is listed for this network, IsReady is not.
  EXPECT_NO_THROW(video->IsReady("video"));
  EXPECT_THROW(video->Show("video"), AdSdkError);
  try {
    admob.RewardBasedVideoAdInstance()->IsLoaded();
    // Reached if IsLoaded returns normally; without it a missing throw would pass unnoticed, as
    // the text is checked in the handler.
    ADD_FAILURE() << "no throw";
  } catch (const AdSdkError& e) {
    EXPECT_STREQ(e.what(), "bridge: isLoaded");
  }
  // An empty value lifts the failure, and the same object works again without being rebuilt.
  failing->SetFailingCall(AdNetwork::Video, "Show", std::nullopt);
  EXPECT_NO_THROW(video->Show("video"));
  failing->SetFailingCall(AdNetwork::Mediation, "init", "bridge: init");
  auto source = std::make_shared<SimulatedIronSource>(failingSim, "adv", "1.0");
  EXPECT_THROW(source->Agent().init("key"), AdSdkError);
  // The fixture shuts down its own simulator and knows nothing of this second one, so the test has
  // to do it.
  failingSim->Shutdown();
}

}  // namespace
}  // namespace ringside
