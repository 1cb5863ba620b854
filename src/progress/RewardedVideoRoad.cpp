/*
 * Holds two function pointers, one granting the reward and one showing a video, and calls each
 * only if it is installed. A show result becomes a log line and, for a finished video, a grant.
 */
#include "progress/RewardedVideoRoad.h"

#include "platform/engine/Engine.h"

namespace ringside {

namespace {

// Set once while the program starts, read only afterwards.
struct Installed {
  void (*grant)() = nullptr;
  void (*showByOrder)() = nullptr;
};

// Built on first use, so an installer running during another source file's static initialization
// still finds it ready.
Installed& Halves() {
  static Installed halves;
  return halves;
}

}  // namespace

bool RewardedVideoRoad::InstallGrant(void (*grant)()) {
  Halves().grant = grant;
  return true;
}

bool RewardedVideoRoad::InstallWaterfall(void (*showByOrder)()) {
  Halves().showByOrder = showByOrder;
  return true;
}

void RewardedVideoRoad::ShowByRemoteOrder() {
  if (Halves().showByOrder) Halves().showByOrder();
}

void RewardedVideoRoad::Watched() {
  if (Halves().grant) Halves().grant();
}

void RewardedVideoRoad::HandleShowResult(videoads::ShowResult result, GrantOrder order) {
  Log& log = Engine::Current().log();
  switch (result) {
    case videoads::ShowResult::Failed:
      log.Error("The ad failed to be shown.");
      break;
    case videoads::ShowResult::Skipped:
      log.Info("The ad was skipped before reaching the end.");
      break;
    case videoads::ShowResult::Finished:
      // The order value selects one of the two calls, so a finished video grants once.
      if (order == GrantOrder::BeforeLine) Watched();
      log.Info("The ad was successfully shown.");
      if (order == GrantOrder::AfterLine) Watched();
      break;
  }
}

}  // namespace ringside
