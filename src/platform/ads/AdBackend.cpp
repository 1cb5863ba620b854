/*
 * Simulates the ad servers: it decides how loads are answered, what the viewer does with a show,
 * what a reward pays and which SDK calls throw, and it records calls and counts. The constructor
 * fills these tables from settings, and the setters change them later under one mutex that guards
 * the maps, the viewer choice and the pending shows. Lookups return copies, so no caller holds a
 * reference into a table after the lock is released. Callbacks and exceptions leave the backend
 * only once the lock is free.
 */
#include "platform/ads/AdBackend.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Settings.h"

namespace ringside {

namespace {
// Name lookup and StatsJson walk these arrays, so a new enumerator must be added here as well as
// to the name switches, or it can't be found by name or reported.
constexpr AdNetwork kNetworks[] = {AdNetwork::AdMob, AdNetwork::Mediation, AdNetwork::Video};
constexpr AdFormat kFormats[] = {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded};
}  // namespace

std::string_view AdNetworkName(AdNetwork network) {
  switch (network) {
    case AdNetwork::AdMob:
      return "admob";
    case AdNetwork::Mediation:
      return "mediation";
    case AdNetwork::Video:
      return "video";
  }
  // Reached only by a value outside the enumerators; leaving out a default label lets compilers
  // warn when a case is missing.
  return "?";
}

std::string_view AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "banner";
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded";
  }
  return "?";
}

// The match is exact and case-sensitive: "admob" is found, "AdMob" gives nullopt.
std::optional<AdNetwork> AdNetworkNamed(std::string_view name) {
  for (AdNetwork n : kNetworks)
    if (AdNetworkName(n) == name) return n;
  return std::nullopt;
}

std::optional<AdFormat> AdFormatNamed(std::string_view name) {
  for (AdFormat f : kFormats)
    if (AdFormatName(f) == name) return f;
  return std::nullopt;
}

bool WatchedToEnd(ViewerAction action) {
  return action == ViewerAction::Finish || action == ViewerAction::Tap ||
         action == ViewerAction::Leave;
}

std::string_view ViewerActionName(ViewerAction action) {
  switch (action) {
    case ViewerAction::Finish:
      return "finish";
    case ViewerAction::Skip:
      return "skip";
    case ViewerAction::Fail:
      return "fail";
    case ViewerAction::Tap:
      return "tap";
    case ViewerAction::Leave:
      return "leave";
  }
  return "?";
}

// This list is separate from the switch above, so a new action needs an entry in both to be
// readable from settings.
std::optional<ViewerAction> ViewerActionNamed(std::string_view name) {
  for (ViewerAction a : {ViewerAction::Finish, ViewerAction::Skip, ViewerAction::Fail,
                         ViewerAction::Tap, ViewerAction::Leave})
    if (ViewerActionName(a) == name) return a;
  return std::nullopt;
}

namespace {

// "NETWORK.REST" -> the network and REST ("admob.rewarded", "admob.RewardBasedVideoAd.Show").
std::optional<std::pair<AdNetwork, std::string>> NetworkKey(const std::string& key) {
  // Splits at the first dot only, so "admob.RewardBasedVideoAd.Show" yields AdMob and
  // "RewardBasedVideoAd.Show" with its inner dot kept. A key with no dot or an unknown network is
  // refused.
  std::size_t dot = key.find('.');
  if (dot == std::string::npos) return std::nullopt;
  std::optional<AdNetwork> network = AdNetworkNamed(key.substr(0, dot));
  if (!network) return std::nullopt;
  return std::pair{*network, key.substr(dot + 1)};
}

// Each field falls back by itself: with fallback {"coins", 10}, a setting of {"amount": 25} gives
// {"coins", 25}.
RewardItem RewardSetting(const Settings& settings, const std::string& path, RewardItem fallback) {
  const nlohmann::json* value = settings.Find(path);
  if (!value || !value->is_object()) return fallback;
  // A value of the wrong type keeps the default, as every other setting does.
  if (auto item = value->find("item"); item != value->end() && item->is_string())
    fallback.item = item->get<std::string>();
  if (auto amount = value->find("amount"); amount != value->end() && amount->is_number())
    fallback.amount = amount->get<double>();
  return fallback;
}

}  // namespace

AdBackend::AdBackend(const Settings& settings) {
  defaultAnswer_.fill = settings.Get<bool>("ads.backend.fill", true);
  // Negative times from settings are raised to zero, so a delay never points into the past.
  defaultAnswer_.latency = std::max(0.0, settings.Get<double>("ads.backend.latency", 0.5));
  showSeconds_ = std::max(0.0, settings.Get<double>("ads.backend.showSeconds", 1.0));
  rewardAfterClose_ = settings.Get<bool>("ads.backend.rewardAfterClose", false);
  admobEventThread_ = settings.Get<bool>("ads.backend.admobEventThread", false);
  admobEventThreadFree_ = settings.Get<bool>("ads.backend.admobEventThreadFree", false);
  // The floor of 0.1 seconds keeps an SDK that reloads by itself from retrying without pause after
  // a no-fill.
  mediationRetrySeconds_ =
      std::max(0.1, settings.Get<double>("ads.backend.mediationRetrySeconds", 10.0));
  videoRetrySeconds_ = std::max(0.1, settings.Get<double>("ads.backend.videoRetrySeconds", 10.0));
  mediationInterstitialRewarded_ =
      settings.Get<bool>("ads.backend.mediationInterstitialRewarded", false);
  std::string viewer = settings.Get<std::string>("ads.backend.viewer", "finish");
  // An empty defaultViewer_ means the player is asked, so an unrecognised name must not be left as
  // nullopt; the next line turns it into Finish.
  defaultViewer_ = viewer == "player" ? std::nullopt : ViewerActionNamed(viewer);
  if (viewer != "player" && !defaultViewer_) defaultViewer_ = ViewerAction::Finish;
  // "answers": {"admob.rewarded": {"fill": false, "latency": 2}, "video.rewardedVideo": {...}}
  if (const nlohmann::json* answers = settings.Find("ads.backend.answers");
      answers && answers->is_object()) {
    for (auto it = answers->begin(); it != answers->end(); ++it) {
      auto key = NetworkKey(it.key());
      if (!key || !it->is_object()) continue;
      // Starts from the default, so an entry may name just one field: with a default of fill true
      // and latency 0.5, {"fill": false} becomes fill false, latency 0.5. The defaults must
      // therefore be read before this loop.
      AdAnswer answer = defaultAnswer_;
      answer.fill = it->value("fill", answer.fill);
      answer.latency = std::max(0.0, it->value("latency", answer.latency));
      answers_[*key] = answer;
    }
  }
  rewards_[AdNetwork::AdMob] = RewardSetting(settings, "ads.backend.rewards.admob", {"coins", 10});
  RewardItem mediation =
      RewardSetting(settings, "ads.backend.rewards.mediation", {"Virtual Item", 1});
  // Truncation drops the fraction toward zero, so 2.7 pays 2.
  mediation.amount = std::trunc(mediation.amount);  // the placement's amount is whole
  rewards_[AdNetwork::Mediation] = mediation;
  // "throwing": {"mediation.showRewardedVideo": "NullPointerException in the bridge"}
  if (const nlohmann::json* throwing = settings.Find("ads.backend.throwing");
      throwing && throwing->is_object()) {
    for (auto it = throwing->begin(); it != throwing->end(); ++it) {
      auto key = NetworkKey(it.key());
      if (key && it->is_string()) failingCalls_[*key] = it->get<std::string>();
    }
  }
  anyFailingCall_ = !failingCalls_.empty();
}

void AdBackend::SetAnswer(AdNetwork network, const std::string& key, bool fill,
                          std::optional<double> latency) {
  std::lock_guard lock(mutex_);
  // Edits the key's existing answer if it has one, so leaving out the latency keeps the earlier
  // value instead of going back to the default.
  auto it = answers_.find({network, key});
  AdAnswer answer = it != answers_.end() ? it->second : defaultAnswer_;
  answer.fill = fill;
  if (latency) answer.latency = std::max(0.0, *latency);
  answers_[{network, key}] = answer;
}

// For placement "rewardedVideo" of format Rewarded, the key "rewardedVideo" is tried first, then
// "rewarded", then the default. The first hit is used whole; fields are not merged between levels.
AdAnswer AdBackend::AnswerFor(AdNetwork network, const std::string& placement,
                              AdFormat format) const {
  std::lock_guard lock(mutex_);
  if (auto it = answers_.find({network, placement}); it != answers_.end()) return it->second;
  if (auto it = answers_.find({network, std::string(AdFormatName(format))}); it != answers_.end())
    return it->second;
  return defaultAnswer_;
}

void AdBackend::SetNextViewer(ViewerAction action) {
  std::lock_guard lock(mutex_);
  nextViewer_ = action;
}

void AdBackend::SetDefaultViewer(std::optional<ViewerAction> action) {
  std::lock_guard lock(mutex_);
  defaultViewer_ = action;
}

// Reading has a side effect: the one-time choice is cleared as it is returned. Call it once per
// show, or the second call sees the default.
std::optional<ViewerAction> AdBackend::TakeViewer() {
  std::lock_guard lock(mutex_);
  if (nextViewer_) {
    ViewerAction action = *nextViewer_;
    nextViewer_.reset();
    return action;
  }
  return defaultViewer_;
}

// The owner pointer is only compared, never dereferenced; it lets DropPendingShows find the shows
// of one owner.
void AdBackend::BeginPendingShow(const void* owner, PendingShow show,
                                 std::function<void(ViewerAction)> answer) {
  std::lock_guard lock(mutex_);
  pending_.push_back(Pending{owner, std::move(show), std::move(answer)});
}

std::optional<PendingShow> AdBackend::PendingShowQuery() const {
  std::lock_guard lock(mutex_);
  if (pending_.empty()) return std::nullopt;
  // Shows are queued in order of arrival, and this is the same oldest entry that AnswerPendingShow
  // will answer.
  return pending_.front().show;
}

bool AdBackend::AnswerPendingShow(ViewerAction action) {
  std::function<void(ViewerAction)> answer;
  {
    std::lock_guard lock(mutex_);
    if (pending_.empty()) return false;
    answer = std::move(pending_.front().answer);
    // The entry is removed before its callback runs, so the callback may begin or drop other shows
    // without meeting this one again. The mutex is not recursive, so calling it under the lock
    // would deadlock as soon as it counted something.
    pending_.erase(pending_.begin());
  }
  answer(action);  // outside the lock: the SDK counts and records
  return true;
}

void AdBackend::DropPendingShows(const void* owner) {
  // Locals are destroyed in reverse order, so declaring this before the lock releases the mutex
  // first. Whatever the callbacks captured is then free to call the backend from its destructor.
  std::vector<Pending> dropped;  // destroyed outside the lock
  std::lock_guard lock(mutex_);
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->owner == owner) {
      dropped.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
}

RewardItem AdBackend::Reward(AdNetwork network) const {
  std::lock_guard lock(mutex_);
  auto it = rewards_.find(network);
  // A network with no entry pays an empty item and amount 0; the constructor sets rewards for
  // AdMob and Mediation only.
  return it == rewards_.end() ? RewardItem{} : it->second;
}

void AdBackend::SetReward(AdNetwork network, RewardItem reward) {
  std::lock_guard lock(mutex_);
  rewards_[network] = std::move(reward);
}

void AdBackend::SetFailingCall(AdNetwork network, const std::string& call,
                               std::optional<std::string> message) {
  std::lock_guard lock(mutex_);
  if (message)
    failingCalls_[{network, call}] = std::move(*message);
  else
    failingCalls_.erase({network, call});
  // The flag must follow every change to the map, since ThrowIfFailing skips the map entirely
  // while it is false.
  anyFailingCall_ = !failingCalls_.empty();
}

void AdBackend::ThrowIfFailing(AdNetwork network, std::string_view call) const {
  if (!anyFailingCall_) return;
  // The text is copied out under the lock, because another thread may erase the entry before the
  // exception is built.
  std::string message;
  {
    std::lock_guard lock(mutex_);
    auto it = failingCalls_.find({network, std::string(call)});
    if (it == failingCalls_.end()) return;
    message = it->second;
  }
  throw AdSdkError(message);
}

void AdBackend::RecordCall(AdNetwork network, std::string call) {
  std::lock_guard lock(mutex_);
  calls_[network].push_back(std::move(call));
}

int AdBackend::CallCount(AdNetwork network, std::string_view call) const {
  std::lock_guard lock(mutex_);
  auto it = calls_.find(network);
  if (it == calls_.end()) return 0;
  // Compares whole strings, arguments included: "loadBanner" does not count a recorded
  // "loadBanner(SMART, TOP)".
  return static_cast<int>(std::count(it->second.begin(), it->second.end(), call));
}

std::vector<std::string> AdBackend::Calls(AdNetwork network) const {
  std::lock_guard lock(mutex_);
  auto it = calls_.find(network);
  return it == calls_.end() ? std::vector<std::string>{} : it->second;
}

void AdBackend::CountLoadRequested(AdNetwork network, AdFormat format) {
  std::lock_guard lock(mutex_);
  // Indexing creates a zeroed entry on first use, which is why StatsReport lists just the pairs
  // that were counted at least once.
  ++stats_[{network, format}].loadsRequested;
}

void AdBackend::CountAnswer(AdNetwork network, AdFormat format, bool filled) {
  std::lock_guard lock(mutex_);
  AdStats& s = stats_[{network, format}];
  // The conditional picks the counter itself, not a copy, so the increment lands in the stored
  // stats.
  ++(filled ? s.filled : s.notFilled);
}

void AdBackend::CountShow(AdNetwork network, AdFormat format) {
  std::lock_guard lock(mutex_);
  ++stats_[{network, format}].shows;
}

void AdBackend::CountReward(AdNetwork network, AdFormat format) {
  std::lock_guard lock(mutex_);
  ++stats_[{network, format}].rewards;
}

void AdBackend::CountClick(AdNetwork network, AdFormat format) {
  std::lock_guard lock(mutex_);
  ++stats_[{network, format}].clicks;
}

AdStats AdBackend::Stats(AdNetwork network, AdFormat format) const {
  std::lock_guard lock(mutex_);
  auto it = stats_.find({network, format});
  return it == stats_.end() ? AdStats{} : it->second;
}

// Takes a signed change, so creation and release share one function and must balance for Live to
// return to zero.
void AdBackend::CountLive(AdNetwork network, AdFormat format, int delta) {
  std::lock_guard lock(mutex_);
  live_[{network, format}] += delta;
}

int AdBackend::Live(AdNetwork network, AdFormat format) const {
  std::lock_guard lock(mutex_);
  auto it = live_.find({network, format});
  return it == live_.end() ? 0 : it->second;
}

nlohmann::json AdBackend::StatsJson() const {
  std::lock_guard lock(mutex_);
  nlohmann::json doc = nlohmann::json::object();
  // Walks every network and format instead of the stored entries, so readers find the same keys
  // even when nothing was counted; unused pairs show zeros.
  for (AdNetwork n : kNetworks) {
    nlohmann::json formats = nlohmann::json::object();
    for (AdFormat f : kFormats) {
      auto it = stats_.find({n, f});
      AdStats s = it == stats_.end() ? AdStats{} : it->second;
      formats[std::string(AdFormatName(f))] = {{"loadsRequested", s.loadsRequested},
                                               {"filled", s.filled},
                                               {"notFilled", s.notFilled},
                                               {"shows", s.shows},
                                               {"rewards", s.rewards}};
    }
    doc[std::string(AdNetworkName(n))] = std::move(formats);
  }
  return doc;
}

std::vector<std::string> AdBackend::StatsReport() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> lines;
  // The map is ordered by network, then format, in enum order, so the lines come out in a stable
  // sequence such as "ads admob rewarded: loads requested 3, filled 2, not filled 1, shows 1,
  // rewards 1".
  for (const auto& [key, s] : stats_) {
    lines.push_back("ads " + std::string(AdNetworkName(key.first)) + " " +
                    std::string(AdFormatName(key.second)) + ": loads requested " +
                    std::to_string(s.loadsRequested) + ", filled " + std::to_string(s.filled) +
                    ", not filled " + std::to_string(s.notFilled) + ", shows " +
                    std::to_string(s.shows) + ", rewards " + std::to_string(s.rewards));
  }
  return lines;
}

}  // namespace ringside
