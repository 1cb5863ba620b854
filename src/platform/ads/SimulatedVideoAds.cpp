/*
 * Simulates a video ad SDK on top of an AdSimulator, keeping loading, ready and showing flags for
 * each placement. Loads go through StartLoad, and the simulator's answer sets the ready flag that
 * Show checks and uses up. When an ad ends, its callback frees the placement, may start the next
 * load and then reports the result. The load and show callbacks hold weak pointers, so the object
 * must be owned by a shared_ptr; without one their answers are dropped.
 */
#include "platform/ads/SimulatedVideoAds.h"

#include <algorithm>

#include "platform/ads/AdEnding.h"

namespace ringside {

SimulatedVideoAds::SimulatedVideoAds(std::shared_ptr<AdSimulator> simulator, Config config)
    : sim_(std::move(simulator)), config_(std::move(config)) {}

AdFormat SimulatedVideoAds::FormatOf(const std::string& placementId) const {
  auto it = config_.placements.find(placementId);
  return it == config_.placements.end() ? AdFormat::Interstitial : it->second;
}

void SimulatedVideoAds::Enter(std::string_view call) const {
  sim_->backend().ThrowIfFailing(AdNetwork::Video, call);
}

bool SimulatedVideoAds::AutoLoads(const std::string& placementId) const {
  return std::find(config_.autoLoad.begin(), config_.autoLoad.end(), placementId) !=
         config_.autoLoad.end();
}

void SimulatedVideoAds::Initialize(const std::string& gameId, bool testMode) {
  // A throw here leaves initialized_ false, so a later Initialize can still start the auto-loads.
  Enter("Initialize");
  sim_->backend().RecordCall(AdNetwork::Video,
                             "Initialize(" + gameId + ", " + (testMode ? "true" : "false") + ")");
  if (initialized_) return;  // the SDK starts once; later calls change nothing
  initialized_ = true;
  for (const std::string& placement : config_.autoLoad) Refill(placement);
}

bool SimulatedVideoAds::IsReady() { return IsReady(config_.defaultPlacement); }

bool SimulatedVideoAds::IsReady(const std::string& placementId) {
  Enter("IsReady");
  return Ready(placementId);
}

// Reads with find, so asking about an unknown placement adds no entry. A placement loaded again
// while its ad is on screen stays unready until that ad ends.
bool SimulatedVideoAds::Ready(const std::string& placementId) const {
  auto it = placements_.find(placementId);
  return it != placements_.end() && it->second.ready && !it->second.showing;
}

void SimulatedVideoAds::Load(const std::string& placementId) {
  Enter("Load");
  Refill(placementId);
}

// Skips Enter, so a "Load" call set to fail throws to a caller of Load but not out of Initialize
// or the end of a show.
void SimulatedVideoAds::Refill(const std::string& placementId) {
  sim_->backend().RecordCall(AdNetwork::Video, "Load(" + placementId + ")");
  StartLoad(placementId);
}

void SimulatedVideoAds::StartLoad(const std::string& placementId) {
  Placement& p = placements_[placementId];
  AdFormat format = FormatOf(placementId);
  // One load at a time, and none over an ad still held: a repeated request is only counted.
  if (p.loading || p.ready) {
    sim_->backend().CountLoadRequested(AdNetwork::Video, format);
    return;
  }
  p.loading = true;
  sim_->Load(AdNetwork::Video, format, placementId,
             [weak = weak_from_this(), placementId](bool filled) {
               auto self = weak.lock();
               if (!self) return;
               Placement& placement = self->placements_[placementId];
               placement.loading = false;
               placement.ready = filled;
               // The SDK keeps its auto-load placements loaded: it tries again later.
               if (!filled && self->AutoLoads(placementId))
                 self->sim_->After(self->sim_->backend().VideoRetrySeconds(),
                                   [weak = std::weak_ptr(self), placementId] {
                                     // Retries through StartLoad, not Refill, so no further
                                     // "Load(...)" call is recorded. If a load by the game has
                                     // filled the placement meanwhile, the retry only counts a
                                     // request.
                                     if (auto sdk = weak.lock()) sdk->StartLoad(placementId);
                                   });
             });
}

void SimulatedVideoAds::Show() { Show(config_.defaultPlacement, videoads::ShowOptions{}); }

void SimulatedVideoAds::Show(const videoads::ShowOptions& options) {
  Show(config_.defaultPlacement, options);
}

void SimulatedVideoAds::Show(const std::string& placementId) {
  Show(placementId, videoads::ShowOptions{});
}

void SimulatedVideoAds::Show(const std::string& placementId, const videoads::ShowOptions& options) {
  Enter("Show");
  sim_->backend().RecordCall(AdNetwork::Video, "Show(" + placementId + ")");
  // Copies the options, since the caller's reference may be gone when the result arrives. The
  // owner is checked at delivery, so one destroyed during the ad gets no callback.
  auto report = [options](videoads::ShowResult result) {
    if (!options.resultCallback) return;
    if (options.owner && options.owner->expired()) return;
    options.resultCallback(result);
  };
  if (!Ready(placementId)) {
    // Not ready: the show fails at once (asynchronously, like every result).
    sim_->After(0, [report] { report(videoads::ShowResult::Failed); });
    return;
  }
  Placement& p = placements_[placementId];
  // The ad is used up before the simulator takes over, so a second Show during this one reports
  // Failed.
  p.ready = false;
  p.showing = true;
  AdFormat format = FormatOf(placementId);
  sim_->Show(AdNetwork::Video, format, placementId,
             [weak = weak_from_this(), placementId, format, report](ViewerAction action) {
               auto self = weak.lock();
               if (!self) return;
               self->placements_[placementId].showing = false;
               // The network tells no tap: a tapped ad was watched to the end.
               const AdEnding ending(self->sim_->backend(), AdNetwork::Video, format, action,
                                     format == AdFormat::Rewarded);
               videoads::ShowResult result = WatchedToEnd(action) ? videoads::ShowResult::Finished
                                             : action == ViewerAction::Skip
                                                 ? videoads::ShowResult::Skipped
                                                 : videoads::ShowResult::Failed;
               // The placement is already free and its refill requested when the game's callback
               // runs, so that callback may call Show or Load itself.
               if (self->config_.autoRefill) self->Refill(placementId);
               report(result);
             });
}

}  // namespace ringside
