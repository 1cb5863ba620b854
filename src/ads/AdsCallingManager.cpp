/*
 * Each enable starts the static waterfall at entry 0, provided a settings container exists and its
 * switch is on.
 */
#include "ads/AdsCallingManager.h"

#include "ads/AdsIdsContainer.h"
#include "ads/ShowAdsController.h"

namespace ringside {

void AdsCallingManager::Bind(TypeBuilder<AdsCallingManager>& b) {
  b.Operation("AdsShowInitialFlag", &AdsCallingManager::AdsShowInitialFlag);
}

void AdsCallingManager::OnEnable() {
  if (!AdsShowInitialFlag()) return;
  if (ShowAdsController* dispatcher = ShowAdsController::Instance()) dispatcher->ShowStaticAd(0);
}

bool AdsCallingManager::AdsShowInitialFlag() {
  AdsIdsContainer* settings = AdsIdsContainer::Instance();
  // A missing container counts as the switch being off, so nothing is shown.
  return settings && settings->ShowAdsFlag.load();
}

RINGSIDE_REGISTER_COMPONENT(AdsCallingManager)

}  // namespace ringside
