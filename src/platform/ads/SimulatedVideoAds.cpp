#include "platform/ads/SimulatedVideoAds.h"

namespace ringside {

SimulatedVideoAds::SimulatedVideoAds(std::shared_ptr<AdSimulator> simulator, Config config)
    : sim_(std::move(simulator)), config_(std::move(config)) {}

AdFormat SimulatedVideoAds::FormatOf(const std::string& placementId) const {
  auto it = config_.placements.find(placementId);
  return it == config_.placements.end() ? AdFormat::Interstitial : it->second;
}

void SimulatedVideoAds::Initialize(const std::string& gameId, bool testMode) {
  sim_->backend().RecordCall(AdNetwork::Video,
                             "Initialize(" + gameId + ", " + (testMode ? "true" : "false") + ")");
  if (initialized_) return;  // the SDK starts once; later calls change nothing
  initialized_ = true;
  for (const std::string& placement : config_.autoLoad) Load(placement);
}

bool SimulatedVideoAds::IsReady() { return IsReady(config_.defaultPlacement); }

bool SimulatedVideoAds::IsReady(const std::string& placementId) {
  auto it = placements_.find(placementId);
  return it != placements_.end() && it->second.ready && !it->second.showing;
}

void SimulatedVideoAds::Load(const std::string& placementId) {
  sim_->backend().RecordCall(AdNetwork::Video, "Load(" + placementId + ")");
  Placement& p = placements_[placementId];
  AdFormat format = FormatOf(placementId);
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
  sim_->backend().RecordCall(AdNetwork::Video, "Show(" + placementId + ")");
  auto report = [options](videoads::ShowResult result) {
    if (!options.resultCallback) return;
    if (options.owner && options.owner->expired()) return;
    options.resultCallback(result);
  };
  if (!IsReady(placementId)) {
    // Not ready: the show fails at once (asynchronously, like every result).
    sim_->After(0, [report] { report(videoads::ShowResult::Failed); });
    return;
  }
  Placement& p = placements_[placementId];
  p.ready = false;
  p.showing = true;
  AdFormat format = FormatOf(placementId);
  sim_->Show(AdNetwork::Video, format, placementId,
             [weak = weak_from_this(), placementId, format, report](ViewerAction action) {
               auto self = weak.lock();
               if (!self) return;
               self->placements_[placementId].showing = false;
               videoads::ShowResult result =
                   action == ViewerAction::Finish ? videoads::ShowResult::Finished
                   : action == ViewerAction::Skip ? videoads::ShowResult::Skipped
                                                  : videoads::ShowResult::Failed;
               if (result == videoads::ShowResult::Finished && format == AdFormat::Rewarded)
                 self->sim_->backend().CountReward(AdNetwork::Video, format);
               if (self->config_.autoRefill) self->Load(placementId);
               report(result);
             });
}

}  // namespace ringside
