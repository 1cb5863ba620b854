/*
 * Finds its label once at start, then offers it the stored wallet every frame.
 */
#include "shop/coins.h"

#include "progress/StoredKeys.h"

namespace ringside {

void coins::Start() {
  Coin = GetComponent<Text>();
  Update();
}

void coins::Update() { shown_.Show(Coin.Get(), keys::MyMoney.Get()); }

RINGSIDE_REGISTER_COMPONENT(coins)

}  // namespace ringside
