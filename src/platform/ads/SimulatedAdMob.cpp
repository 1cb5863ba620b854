/*
 * Imitates the AdMob SDK on top of the shared simulator. The factory at the end hands out banners,
 * interstitials and the one rewarded video; their calls first give the backend a chance to throw,
 * then change a few flags and pass loads and shows to the simulator. Its answer updates the flags
 * and only then sends the SDK events, on the caller's thread or the delivery thread as the backend
 * chooses. Closures given to timers and events hold the ad object by shared pointer, so these
 * objects must be created with make_shared.
 */
#include "platform/ads/SimulatedAdMob.h"

#include "platform/ads/AdEnding.h"

namespace ringside {

namespace {

using admob::AdFailedToLoadEventArgs;
using admob::AdRequest;

constexpr const char* kNoFill = "No fill";

// Gives the text for the backend's call record: devices A and B become "testDevices=A,B", and a
// request with none gives "testDevices=".
std::string RequestText(const AdRequest& request) {
  std::string text;
  for (const std::string& id : request.testDevices) text += (text.empty() ? "" : ",") + id;
  return "testDevices=" + text;
}

// The names are string literals, so the view kept in a BannerOnScreen stays valid however long the
// banner lives. The "?" is reached only by a value outside the enum.
std::string_view SizeName(admob::AdSize size) {
  switch (size) {
    case admob::AdSize::Banner:
      return "Banner";
    case admob::AdSize::SmartBanner:
      return "SmartBanner";
    case admob::AdSize::MediumRectangle:
      return "MediumRectangle";
    case admob::AdSize::IABBanner:
      return "IABBanner";
    case admob::AdSize::Leaderboard:
      return "Leaderboard";
  }
  return "?";
}

// Where AdMob puts a banner of that size and position, as the SDK lays it out.
BannerOnScreen Placed(admob::AdSize size, admob::AdPosition position) {
  // The struct's defaults, 320 by 50 at the bottom centre, remain for a size or position that no
  // case matches.
  BannerOnScreen banner;
  banner.network = AdNetwork::AdMob;
  banner.size = SizeName(size);
  switch (size) {
    case admob::AdSize::Banner:
      banner.widthDp = 320, banner.heightDp = 50;
      break;
    case admob::AdSize::SmartBanner:
      banner.widthDp = 0, banner.heightDp = 50;
      break;
    case admob::AdSize::MediumRectangle:
      banner.widthDp = 300, banner.heightDp = 250;
      break;
    case admob::AdSize::IABBanner:
      banner.widthDp = 468, banner.heightDp = 60;
      break;
    case admob::AdSize::Leaderboard:
      banner.widthDp = 728, banner.heightDp = 90;
      break;
  }
  using Edge = BannerOnScreen::Edge;
  using Align = BannerOnScreen::Align;
  // A position splits into an edge and an alignment: Leaderboard at BottomLeft ends as 728 by 90,
  // Edge::Bottom, Align::Left.
  switch (position) {
    case admob::AdPosition::Top:
      banner.edge = Edge::Top, banner.align = Align::Centre;
      break;
    case admob::AdPosition::Bottom:
      banner.edge = Edge::Bottom, banner.align = Align::Centre;
      break;
    case admob::AdPosition::TopLeft:
      banner.edge = Edge::Top, banner.align = Align::Left;
      break;
    case admob::AdPosition::TopRight:
      banner.edge = Edge::Top, banner.align = Align::Right;
      break;
    case admob::AdPosition::BottomLeft:
      banner.edge = Edge::Bottom, banner.align = Align::Left;
      break;
    case admob::AdPosition::BottomRight:
      banner.edge = Edge::Bottom, banner.align = Align::Right;
      break;
    case admob::AdPosition::Center:
      banner.edge = Edge::Middle, banner.align = Align::Centre;
      break;
  }
  return banner;
}

// Counts itself among the backend's live objects of its format.
class LiveCount {
 public:
  // The backend is held by reference only. That works as a member of the ad classes because
  // members are destroyed before the SimObject base, whose sim_ keeps the backend alive for the
  // final -1.
  LiveCount(AdBackend& backend, AdFormat format) : backend_(backend), format_(format) {
    backend_.CountLive(AdNetwork::AdMob, format_, +1);
  }
  ~LiveCount() { backend_.CountLive(AdNetwork::AdMob, format_, -1); }
  // A copy would skip the +1 yet still subtract 1 when destroyed, and the live count would drift
  // down.
  LiveCount(const LiveCount&) = delete;
  LiveCount& operator=(const LiveCount&) = delete;

 private:
  AdBackend& backend_;
  AdFormat format_;
};

// Common to the three formats: where events go, and the simulator kept alive.
class SimObject {
 protected:
  explicit SimObject(std::shared_ptr<AdSimulator> simulator) : sim_(std::move(simulator)) {}
  // Handlers run on the delivery thread when asked for; `self` keeps the object alive
  // until its events are delivered.
  template <class Self, class F>
  void Emit(std::shared_ptr<Self> self, F fire) {
    // The backend is asked anew for each event. Without the thread, the handlers have run by the
    // time Emit returns, so callers set their state before they emit.
    sim_->Deliver(sim_->backend().AdMobEventThread(),
                  [self = std::move(self), fire = std::move(fire)]() mutable { fire(*self); });
  }
  // First thing in every SDK call: a call set to fail throws, as the native bridge does.
  void Enter(std::string_view call) const {
    // This runs before the object changes, so a call that throws leaves its flags as they were and
    // can be repeated.
    sim_->backend().ThrowIfFailing(AdNetwork::AdMob, call);
  }
  std::shared_ptr<AdSimulator> sim_;
};

// A banner that loads one ad at a time and may load again afterwards. Hiding and destroying only
// set flags, which the closures registered with the simulator read whenever it asks for the banner
// or taps it. It counts as live until the last reference goes, not until Destroy.
class SimBanner final : public admob::BannerView,
                        public std::enable_shared_from_this<SimBanner>,
                        SimObject {
 public:
  // The base takes over sim first, which leaves the parameter empty, so live_ has to be built from
  // sim_.
  SimBanner(std::shared_ptr<AdSimulator> sim, std::string unit, BannerOnScreen look)
      : SimObject(std::move(sim)),
        unit_(std::move(unit)),
        look_(look),
        live_(sim_->backend(), AdFormat::Banner) {}

  void LoadAd(const AdRequest& request) override {
    Enter("BannerView.LoadAd");
    if (destroyed_ || sim_->IsShutDown()) return;
    sim_->backend().RecordCall(AdNetwork::AdMob, "BannerView.LoadAd(" + RequestText(request) + ")");
    // A second request during a load is counted but starts nothing: two quick LoadAd calls lead to
    // one answer and one event.
    if (loading_) {
      sim_->backend().CountLoadRequested(AdNetwork::AdMob, AdFormat::Banner);
      return;
    }
    loading_ = true;
    sim_->Load(AdNetwork::AdMob, AdFormat::Banner, "banner",
               [self = shared_from_this()](bool filled) { self->Answered(filled); });
  }
  void Show() override {
    Enter("BannerView.Show");
    // Lifts the flag and nothing more; a banner that has not loaded yet appears once its load is
    // filled.
    hidden_ = false;
  }
  void Hide() override {
    Enter("BannerView.Hide");
    if (!destroyed_) sim_->backend().RecordCall(AdNetwork::AdMob, "BannerView.Hide");
    hidden_ = true;
  }
  void Destroy() override {
    Enter("BannerView.Destroy");
    if (!destroyed_) sim_->backend().RecordCall(AdNetwork::AdMob, "BannerView.Destroy");
    // A load under way still gets its answer, but Answered then returns without an event or a
    // place on screen.
    destroyed_ = true;
  }

 private:
  void Answered(bool filled) {
    loading_ = false;
    if (destroyed_) return;
    if (filled) {
      sim_->backend().CountShow(AdNetwork::AdMob, AdFormat::Banner);  // a banner shows itself
      // The closures hold the banner weakly because the simulator stores them and the banner owns
      // a share of the simulator; strong pointers would form a cycle that keeps both alive.
      sim_->ShowingBanner(
          look_,
          [weak = weak_from_this()] {
            auto self = weak.lock();
            return self && !self->hidden_ && !self->destroyed_;
          },
          [weak = weak_from_this()](ViewerAction action) {
            auto self = weak.lock();
            return self && self->Tapped(action);
          });
      // Sent after the banner is registered, so a handler that asks for the banner on screen
      // already finds this one unless it is hidden.
      Emit(shared_from_this(), [](SimBanner& b) { b.OnAdLoaded.Fire(); });
    } else {
      Emit(shared_from_this(),
           [](SimBanner& b) { b.OnAdFailedToLoad.Fire(AdFailedToLoadEventArgs{kNoFill}); });
    }
  }

  // The ad opens over the app (and the viewer may leave for the advertiser); it closes
  // when the viewer comes back.
  bool Tapped(ViewerAction action) {
    // This false travels back through TapBanner, telling its caller that nothing was tapped.
    if (hidden_ || destroyed_) return false;
    sim_->backend().CountClick(AdNetwork::AdMob, AdFormat::Banner);
    const bool leave = action == ViewerAction::Leave;
    // Both events go in one closure, so no other queued event can come between opening and
    // leaving.
    Emit(shared_from_this(), [leave](SimBanner& b) {
      b.OnAdOpening.Fire();
      if (leave) b.OnAdLeavingApplication.Fire();
    });
    // A plain timer instead of the simulator's Show, so a tapped banner does not cover the game.
    // With ShowSeconds at 5, OnAdClosed follows 5 real seconds after the tap, even if the banner
    // is destroyed meanwhile.
    sim_->After(sim_->backend().ShowSeconds(), [self = shared_from_this()] {
      self->Emit(self, [](SimBanner& b) { b.OnAdClosed.Fire(); });
    });
    return true;
  }

  std::string unit_;
  BannerOnScreen look_;
  LiveCount live_;
  bool loading_ = false;
  bool hidden_ = false;
  bool destroyed_ = false;
};

// A single-use ad: Idle, Loading, Loaded, Used. No fill leads back to Idle, so the same object may
// try again, but nothing leads out of Used, so each further ad needs a new object.
class SimInterstitial final : public admob::InterstitialAd,
                              public std::enable_shared_from_this<SimInterstitial>,
                              SimObject {
 public:
  SimInterstitial(std::shared_ptr<AdSimulator> sim, std::string unit)
      : SimObject(std::move(sim)),
        unit_(std::move(unit)),
        live_(sim_->backend(), AdFormat::Interstitial) {}

  void LoadAd(const AdRequest& request) override {
    Enter("InterstitialAd.LoadAd");
    if (sim_->IsShutDown()) return;
    sim_->backend().RecordCall(AdNetwork::AdMob,
                               "InterstitialAd.LoadAd(" + RequestText(request) + ")");
    if (state_ != State::Idle || destroyed_) {
      // Loading, loaded or used: an interstitial loads once; the request changes nothing.
      sim_->backend().CountLoadRequested(AdNetwork::AdMob, AdFormat::Interstitial);
      return;
    }
    state_ = State::Loading;
    sim_->Load(AdNetwork::AdMob, AdFormat::Interstitial, "interstitial",
               [self = shared_from_this()](bool filled) { self->Answered(filled); });
  }
  bool IsLoaded() const override {
    Enter("InterstitialAd.IsLoaded");
    return Loaded();
  }
  void Show() override {
    Enter("InterstitialAd.Show");
    if (!Loaded() || sim_->IsShutDown()) return;
    // Set before the event goes out, because a handler may run inside Emit; if it calls Show
    // again, the Loaded check turns it away.
    state_ = State::Used;
    Emit(shared_from_this(), [](SimInterstitial& i) { i.OnAdOpening.Fire(); });
    // The ending is built once, outside the emitted closure, because its constructor does the
    // counting. The last argument, false, says that an interstitial pays no reward, hence the
    // empty reward callback.
    sim_->Show(AdNetwork::AdMob, AdFormat::Interstitial, "interstitial",
               [self = shared_from_this()](ViewerAction action) {
                 // AdMob tells no tap, only leaving the app.
                 const AdEnding ending(self->sim_->backend(), AdNetwork::AdMob,
                                       AdFormat::Interstitial, action, false);
                 self->Emit(self, [ending](SimInterstitial& i) {
                   ending.Report([] {}, [] {}, [&i] { i.OnAdLeavingApplication.Fire(); },
                                 [&i] { i.OnAdClosed.Fire(); });
                 });
               });
  }
  void Destroy() override {
    Enter("InterstitialAd.Destroy");
    // Stops later loads and shows, but an ad already on screen still ends normally and sends
    // OnAdClosed.
    destroyed_ = true;
  }

 private:
  enum class State { Idle, Loading, Loaded, Used };
  bool Loaded() const { return state_ == State::Loaded && !destroyed_; }
  void Answered(bool filled) {
    // The state changes before the event, so an OnAdLoaded handler can call Show at once and an
    // OnAdFailedToLoad handler can call LoadAd at once.
    state_ = filled ? State::Loaded : State::Idle;
    if (destroyed_) return;
    if (filled)
      Emit(shared_from_this(), [](SimInterstitial& i) { i.OnAdLoaded.Fire(); });
    else
      Emit(shared_from_this(),
           [](SimInterstitial& i) { i.OnAdFailedToLoad.Fire(AdFailedToLoadEventArgs{kNoFill}); });
  }

  std::string unit_;
  LiveCount live_;
  State state_ = State::Idle;
  bool destroyed_ = false;
};

// The rewarded video is reused for ad after ad. It keeps two separate flags instead of a state,
// because the next ad may be loading or loaded while the previous one still plays; the end of a
// show therefore leaves both flags alone.
class SimRewarded final : public admob::RewardBasedVideoAd,
                          public std::enable_shared_from_this<SimRewarded>,
                          SimObject {
 public:
  explicit SimRewarded(std::shared_ptr<AdSimulator> sim)
      : SimObject(std::move(sim)), live_(sim_->backend(), AdFormat::Rewarded) {}

  void LoadAd(const AdRequest& request, const std::string& adUnitId) override {
    Enter("RewardBasedVideoAd.LoadAd");
    if (sim_->IsShutDown()) return;
    sim_->backend().RecordCall(AdNetwork::AdMob, "RewardBasedVideoAd.LoadAd(" +
                                                     RequestText(request) + ", " + adUnitId + ")");
    // With an ad loading or waiting to be shown, the request is only counted and no event answers
    // it.
    if (loading_ || loaded_) {
      sim_->backend().CountLoadRequested(AdNetwork::AdMob, AdFormat::Rewarded);
      return;
    }
    loading_ = true;
    sim_->Load(AdNetwork::AdMob, AdFormat::Rewarded, "rewarded",
               [self = shared_from_this()](bool filled) { self->Answered(filled); });
  }
  bool IsLoaded() const override {
    Enter("RewardBasedVideoAd.IsLoaded");
    return loaded_;
  }
  void Show() override {
    Enter("RewardBasedVideoAd.Show");
    // Showing without a loaded ad does nothing: no event, no count and no cover, so callers cannot
    // wait for a close.
    if (!loaded_ || sim_->IsShutDown()) return;
    loaded_ = false;  // the next load may start while this one plays
    Emit(shared_from_this(), [](SimRewarded& r) {
      r.OnAdOpening.Fire();
      r.OnAdStarted.Fire();
    });
    sim_->Show(AdNetwork::AdMob, AdFormat::Rewarded, "rewarded",
               [self = shared_from_this()](ViewerAction action) { self->Ended(action); });
  }

 private:
  void Answered(bool filled) {
    // Both flags are settled before the event, so a handler may show the ad, or ask for another
    // after no fill, from inside it.
    loading_ = false;
    loaded_ = filled;
    if (filled)
      Emit(shared_from_this(), [](SimRewarded& r) { r.OnAdLoaded.Fire(); });
    else
      Emit(shared_from_this(),
           [](SimRewarded& r) { r.OnAdFailedToLoad.Fire(AdFailedToLoadEventArgs{kNoFill}); });
  }
  void Ended(ViewerAction action) {
    const AdEnding ending(sim_->backend(), AdNetwork::AdMob, AdFormat::Rewarded, action, true);
    // The reward is read when the ad ends and copied into the closure, which may run later on the
    // delivery thread. It is fetched for a skipped ad too; whether it is handed out is up to the
    // ending. For a paying one the order is reward then close, or close then reward if the backend
    // says so.
    const RewardItem item = sim_->backend().Reward(AdNetwork::AdMob);
    Emit(shared_from_this(),
         [ending, reward = admob::Reward{item.item, item.amount}](SimRewarded& r) {
           ending.Report([&] { r.OnAdRewarded.Fire(reward); }, [] {},
                         [&r] { r.OnAdLeavingApplication.Fire(); }, [&r] { r.OnAdClosed.Fire(); });
         });
  }

  LiveCount live_;
  bool loading_ = false;
  bool loaded_ = false;
};

}  // namespace

// The video object is built from simulator_, not from the moved parameter, so simulator_ has to be
// initialised before rewarded_.
SimulatedAdMob::SimulatedAdMob(std::shared_ptr<AdSimulator> simulator)
    : simulator_(std::move(simulator)), rewarded_(std::make_shared<SimRewarded>(simulator_)) {}

// Only leaves a record: the other calls here do not check that it came first.
void SimulatedAdMob::Initialize(const std::string& appId) {
  simulator_->backend().ThrowIfFailing(AdNetwork::AdMob, "Initialize");
  simulator_->backend().RecordCall(AdNetwork::AdMob, "Initialize(" + appId + ")");
}

std::shared_ptr<admob::BannerView> SimulatedAdMob::CreateBannerView(const std::string& adUnitId,
                                                                    admob::AdSize size,
                                                                    admob::AdPosition position) {
  simulator_->backend().ThrowIfFailing(AdNetwork::AdMob, "CreateBannerView");
  // The position is recorded as its number: unit "u" with Banner at Bottom gives
  // "CreateBannerView(u, Banner, 1)".
  simulator_->backend().RecordCall(
      AdNetwork::AdMob, "CreateBannerView(" + adUnitId + ", " + std::string(SizeName(size)) + ", " +
                            std::to_string(static_cast<int>(position)) + ")");
  return std::make_shared<SimBanner>(simulator_, adUnitId, Placed(size, position));
}

std::shared_ptr<admob::InterstitialAd> SimulatedAdMob::CreateInterstitialAd(
    const std::string& adUnitId) {
  simulator_->backend().ThrowIfFailing(AdNetwork::AdMob, "CreateInterstitialAd");
  simulator_->backend().RecordCall(AdNetwork::AdMob, "CreateInterstitialAd(" + adUnitId + ")");
  // Each call makes a fresh object, even for the same unit, since an interstitial can be shown
  // only once.
  return std::make_shared<SimInterstitial>(simulator_, adUnitId);
}

std::shared_ptr<admob::RewardBasedVideoAd> SimulatedAdMob::RewardBasedVideoAdInstance() {
  // Each caller gets the same object, so handlers added by one remain for the next until they are
  // removed or their owner is destroyed. Unlike the create calls, this neither throws nor leaves a
  // record.
  return rewarded_;
}

}  // namespace ringside
