#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ringside {

class Settings;

enum class AdNetwork { AdMob, Mediation, Video };
enum class AdFormat { Banner, Interstitial, Rewarded };
// What the viewer of a full-screen ad does: watches it to the end, closes it early, or
// the ad fails to play.
enum class ViewerAction { Finish, Skip, Fail };

std::string_view AdNetworkName(AdNetwork network);  // "admob", "mediation", "video"
std::string_view AdFormatName(AdFormat format);     // "banner", "interstitial", "rewarded"
std::optional<AdNetwork> AdNetworkNamed(std::string_view name);
std::optional<AdFormat> AdFormatNamed(std::string_view name);
std::string_view ViewerActionName(ViewerAction action);  // "finish", "skip", "fail"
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
};

// A full-screen ad waiting for the player (viewer mode "player").
struct PendingShow {
  AdNetwork network;
  AdFormat format;
  std::string placement;
};

// The simulated ad servers behind the three SDK stand-ins. Lives in the device's
// backends, so answers, the viewer and the statistics survive a restart. Scenario
// commands and the SDKs' delivery threads reach it, so every member takes the lock.
class AdBackend {
 public:
  // Defaults from the "ads.backend" settings section:
  //   fill, latency, showSeconds, viewer (finish|skip|fail|player), rewardAfterClose,
  //   admobEventThread, admobEventThreadFree, mediationRetrySeconds, answers {"admob.rewarded":
  //   {fill, latency}}.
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

  double ShowSeconds() const;
  bool RewardAfterClose() const;
  void SetRewardAfterClose(bool after);
  bool AdMobEventThread() const;
  void SetAdMobEventThread(bool threaded);
  // By default the main thread waits while the delivery thread hands an event over, so
  // runs stay repeatable; "free" lets that thread run at its own pace, as a device does.
  bool AdMobEventThreadFree() const;
  void SetAdMobEventThreadFree(bool free);
  double MediationRetrySeconds() const;

  // SDK calls worth checking from outside, by network ("init", "loadBanner(SMART, TOP)").
  // Secrets never go in here.
  void RecordCall(AdNetwork network, std::string call);
  int CallCount(AdNetwork network, std::string_view call) const;
  std::vector<std::string> Calls(AdNetwork network) const;

  void CountLoadRequested(AdNetwork network, AdFormat format);
  void CountAnswer(AdNetwork network, AdFormat format, bool filled);
  void CountShow(AdNetwork network, AdFormat format);
  void CountReward(AdNetwork network, AdFormat format);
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
  bool rewardAfterClose_ = false;
  bool admobEventThread_ = false;
  bool admobEventThreadFree_ = false;
  double mediationRetrySeconds_ = 10.0;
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
