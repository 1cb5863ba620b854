#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ringside {

class Settings;

enum class AdNetwork { AdMob, Mediation, Video };
enum class AdFormat { Banner, Interstitial, Rewarded };
// What the viewer of a full-screen ad does: watches it to the end, closes it early, or
// the ad fails to play; or watches it to the end and taps it, or taps it and leaves the
// app for the advertiser, coming back to close it.
enum class ViewerAction { Finish, Skip, Fail, Tap, Leave };
bool WatchedToEnd(ViewerAction action);  // finish, tap and leave

std::string_view AdNetworkName(AdNetwork network);  // "admob", "mediation", "video"
std::string_view AdFormatName(AdFormat format);     // "banner", "interstitial", "rewarded"
std::optional<AdNetwork> AdNetworkNamed(std::string_view name);
std::optional<AdFormat> AdFormatNamed(std::string_view name);
std::string_view ViewerActionName(ViewerAction action);  // "finish", ... "tap", "leave"
std::optional<ViewerAction> ViewerActionNamed(std::string_view name);

// How the backend answers a load: fill or no fill, after that many real seconds.
struct AdAnswer {
  bool fill = true;
  double latency = 0.5;
};

struct AdStats {
  int loadsRequested = 0;
  int filled = 0;
  int notFilled = 0;
  int shows = 0;
  int rewards = 0;
  int clicks = 0;  // taps on a shown ad (a leave is a tap too)
};

// What a rewarded ad of a network pays, as its dashboard sets it.
struct RewardItem {
  std::string item;
  double amount = 0;
};

// What a stand-in throws from an SDK call set to fail, as a native bridge does.
class AdSdkError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A full-screen ad waiting for the player (viewer mode "player").
struct PendingShow {
  AdNetwork network;
  AdFormat format;
  std::string placement;
};

// The simulated ad servers behind the three SDK stand-ins. Lives in the device's
// backends, so answers, the viewer and the statistics survive a restart. Scenario
// commands and the SDKs' delivery threads reach it: switches are atomic, the rest is
// behind the lock.
class AdBackend {
 public:
  // Defaults from the "ads.backend" settings section:
  //   fill, latency, showSeconds, viewer (finish|skip|fail|tap|leave|player),
  //   rewardAfterClose, admobEventThread, admobEventThreadFree, mediationRetrySeconds,
  //   videoRetrySeconds, mediationInterstitialRewarded, answers {"admob.rewarded": {fill,
  //   latency}}, rewards {"admob": {item, amount}, "mediation": {...}}, throwing
  //   {"mediation.showRewardedVideo": "message"}.
  explicit AdBackend(const Settings& settings);

  // Answers by network and format name or placement name ("rewardedVideo").
  void SetAnswer(AdNetwork network, const std::string& key, bool fill,
                 std::optional<double> latency);
  // The placement's own answer, else its format's, else the default.
  AdAnswer AnswerFor(AdNetwork network, const std::string& placement, AdFormat format) const;

  // The viewer of the next full-screen ad shown (once), then the default again.
  void SetNextViewer(ViewerAction action);
  void SetDefaultViewer(std::optional<ViewerAction> action);  // nullopt: ask the player
  // What the viewer does with an ad that starts now; nullopt: the player decides.
  std::optional<ViewerAction> TakeViewer();

  // The player's hook: a show waiting for an answer, and the answer (main thread).
  void BeginPendingShow(const void* owner, PendingShow show,
                        std::function<void(ViewerAction)> answer);
  std::optional<PendingShow> PendingShowQuery() const;
  bool AnswerPendingShow(ViewerAction action);
  void DropPendingShows(const void* owner);

  // The viewer's time on a full-screen ad watched to the end, and on an advertiser left for.
  double ShowSeconds() const { return showSeconds_; }
  bool RewardAfterClose() const { return rewardAfterClose_; }
  void SetRewardAfterClose(bool after) { rewardAfterClose_ = after; }
  bool AdMobEventThread() const { return admobEventThread_; }
  void SetAdMobEventThread(bool threaded) { admobEventThread_ = threaded; }
  // By default the main thread waits while the delivery thread hands an event over, so
  // runs stay repeatable; "free" lets that thread run at its own pace, as a device does.
  bool AdMobEventThreadFree() const { return admobEventThreadFree_; }
  void SetAdMobEventThreadFree(bool free) { admobEventThreadFree_ = free; }
  // Until an SDK that keeps its ads loaded by itself tries again after a no-fill.
  double MediationRetrySeconds() const { return mediationRetrySeconds_; }
  double VideoRetrySeconds() const { return videoRetrySeconds_; }
  // Whether a mediation interstitial watched to the end pays (a rewarded interstitial).
  bool MediationInterstitialRewarded() const { return mediationInterstitialRewarded_; }
  void SetMediationInterstitialRewarded(bool rewarded) {
    mediationInterstitialRewarded_ = rewarded;
  }

  // The reward of a network's rewarded videos (AdMob's type and amount, the mediation
  // placement's reward name and whole amount).
  RewardItem Reward(AdNetwork network) const;
  void SetReward(AdNetwork network, RewardItem reward);

  // An SDK call ("showRewardedVideo", "RewardBasedVideoAd.Show") that throws `message`
  // from now on; nullopt: it works again. The stand-ins call ThrowIfFailing first thing.
  void SetFailingCall(AdNetwork network, const std::string& call,
                      std::optional<std::string> message);
  void ThrowIfFailing(AdNetwork network, std::string_view call) const;

  // SDK calls worth checking from outside, by network ("init", "loadBanner(SMART, TOP)").
  // Secrets never go in here.
  void RecordCall(AdNetwork network, std::string call);
  int CallCount(AdNetwork network, std::string_view call) const;
  std::vector<std::string> Calls(AdNetwork network) const;

  void CountLoadRequested(AdNetwork network, AdFormat format);
  void CountAnswer(AdNetwork network, AdFormat format, bool filled);
  void CountShow(AdNetwork network, AdFormat format);
  void CountReward(AdNetwork network, AdFormat format);
  void CountClick(AdNetwork network, AdFormat format);
  AdStats Stats(AdNetwork network, AdFormat format) const;
  // SDK objects alive, by network and format (released ones are gone from the count).
  void CountLive(AdNetwork network, AdFormat format, int delta);
  int Live(AdNetwork network, AdFormat format) const;
  nlohmann::json StatsJson() const;
  std::vector<std::string> StatsReport() const;  // one line per network and format used

 private:
  mutable std::mutex mutex_;
  AdAnswer defaultAnswer_;
  std::map<std::pair<AdNetwork, std::string>, AdAnswer> answers_;
  std::optional<ViewerAction> defaultViewer_ = ViewerAction::Finish;
  std::optional<ViewerAction> nextViewer_;
  double showSeconds_ = 1.0;
  double mediationRetrySeconds_ = 10.0;
  double videoRetrySeconds_ = 10.0;
  std::atomic<bool> rewardAfterClose_{false};
  std::atomic<bool> admobEventThread_{false};
  std::atomic<bool> admobEventThreadFree_{false};
  std::atomic<bool> mediationInterstitialRewarded_{false};
  std::map<AdNetwork, RewardItem> rewards_;
  std::atomic<bool> anyFailingCall_{false};  // spares every SDK call the lock
  std::map<std::pair<AdNetwork, std::string>, std::string> failingCalls_;
  struct Pending {
    const void* owner;
    PendingShow show;
    std::function<void(ViewerAction)> answer;
  };
  std::vector<Pending> pending_;
  std::map<AdNetwork, std::vector<std::string>> calls_;
  std::map<std::pair<AdNetwork, AdFormat>, AdStats> stats_;
  std::map<std::pair<AdNetwork, AdFormat>, int> live_;
};

}  // namespace ringside
