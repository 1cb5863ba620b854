/*
 * Keeps the shop list on the next locked fighter by asking Economy every frame and touching the
 * scene when the answer changes. Enabling the object recounts the fighters and forces a fresh
 * placement.
 */
#include "shop/ShopOffer.h"

#include "progress/Economy.h"
#include "progress/FighterUnlocks.h"
#include "shop/MyCharactors.h"

namespace ringside {

void ShopOffer::Bind(TypeBuilder<ShopOffer>& b) {
  b.Field("forSale", &ShopOffer::forSale).Field("soldOut", &ShopOffer::soldOut);
}

void ShopOffer::OnEnable() {
  fighterCount_ = FighterUnlocks::SelectionSize();
  placed_ = false;
  Economy::FillShopWallet();
}

void ShopOffer::Update() {
  // Coins granted while the shop is open reach the wallet too.
  Economy::FillShopWallet();
  const std::optional<int> next = Economy::NextLockedFighter(fighterCount_);
  // `placed_` is needed because an empty `offered_` also means "all sold": without it, a shop
  // opened with nothing left would never show `soldOut`.
  if (placed_ && next == offered_) return;
  placed_ = true;
  offered_ = next;
  if (auto* list = GetComponent<MyCharactors>(); list && next) list->ShowEntry(*next);
  for (const Ref<GameObject>& object : forSale)
    if (object) object->SetActive(next.has_value());
  if (soldOut) soldOut->SetActive(!next);
}

RINGSIDE_REGISTER_COMPONENT(ShopOffer)

}  // namespace ringside
