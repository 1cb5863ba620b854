/*
 * Finds its label once in Start, then polls the shop wallet every frame, reading 1 while nothing
 * is stored.
 */
#include "shop/coins.h"

#include "platform/prefs/PrefStore.h"
#include "progress/PrefKeys.h"

namespace ringside {

void coins::Start() {
  Coin = GetComponent<Text>();
  Update();
}

void coins::Update() { shown_.Show(Coin.Get(), PrefStore::Current().GetInt(keys::MyMoney, 1)); }

RINGSIDE_REGISTER_COMPONENT(coins)

}  // namespace ringside
