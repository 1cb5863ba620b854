#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

#include "ads/BannerTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

class IronSourceManager;

// An array element that the remote configuration's completion thread writes while the
// dispatcher reads it on the main thread: always seen whole.
using PriorityElement = std::atomic<std::int32_t>;

// Scene values of the atomic elements and the switch: read and written whole.
template <>
struct FieldCodec<PriorityElement> {
  static void Read(PriorityElement& out, const nlohmann::json& v, ReferenceResolver*) {
    if (!v.is_number_integer()) throw FieldError("expected an integer, got " + v.dump());
    out.store(v.get<std::int32_t>());
  }
  static nlohmann::json Write(const PriorityElement& v) { return v.load(); }
  static void Remap(PriorityElement&, const RemapTable&) {}
};

template <>
struct FieldCodec<std::atomic<bool>> {
  static void Read(std::atomic<bool>& out, const nlohmann::json& v, ReferenceResolver*) {
    if (!v.is_boolean()) throw FieldError("expected a boolean, got " + v.dump());
    out.store(v.get<bool>());
  }
  static nlohmann::json Write(const std::atomic<bool>& v) { return v.load(); }
  static void Remap(std::atomic<bool>&, const RemapTable&) {}
};

// Every advertising setting: identifiers, banner placement, the three priority arrays
// (network codes: 0 mediation, 1 AdMob, 2 video network) and the show-ads switch.
class AdsIdsContainer : public Component {
 public:
  AdsIdsContainer();
  AdsIdsContainer(const AdsIdsContainer& other);

  static void Bind(TypeBuilder<AdsIdsContainer>& b);
  static Ref<AdsIdsContainer>& instance();                         // one per engine thread
  static AdsIdsContainer* Instance() { return instance().Get(); }  // no scene search

  std::atomic<bool> ShowAdsFlag{true};
  BannerPosition bannerPosition = BannerPosition::Bottom;
  BannerSize bannerSize = BannerSize::Banner;
  std::string ironSourceId;
  std::string adAppId;
  std::string adMobBanner;
  std::string adMobInterstitial;
  std::string adMobRewarded;
  std::string videoAdsId;
  std::array<PriorityElement, 3> adsPriorityArray;
  std::array<PriorityElement, 3> rewardedAdsPriorityArray;
  std::array<PriorityElement, 2> bannerAdsPriorityArray;

  void Awake() override;  // one container; its settings handed to the three networks
  void Start() override;  // survives scene loads
  // Without internet: the offline network orders and the switch on.
  void InitializeAdsRemoteSettings();

 private:
  void BecomeTheOnlyContainer();
  void HandBannerPlacementToAdMob();
  void HandBannerPositionToMediation(IronSourceManager& mediation);
  void StartVideoNetwork();  // its SDK, with this container's game id and test mode off
  void HandIdsToAdMob();
};

}  // namespace ringside
