/*
 * Finds its label once in Start, then polls the stored price every frame, showing 1 while none is
 * stored.
 */
#include "shop/Price_Player.h"

#include "platform/prefs/PrefStore.h"
#include "progress/PrefKeys.h"

namespace ringside {

void Price_Player::Start() {
  price = GetComponent<Text>();
  Update();
}

void Price_Player::Update() {
  shown_.Show(price.Get(), PrefStore::Current().GetInt(keys::Price, 1));
}

RINGSIDE_REGISTER_COMPONENT(Price_Player)

}  // namespace ringside
