/*
 * Finds its label once at start, then offers it the stored price every frame.
 */
#include "shop/Price_Player.h"

#include "progress/StoredKeys.h"

namespace ringside {

void Price_Player::Start() {
  price = GetComponent<Text>();
  Update();
}

void Price_Player::Update() { shown_.Show(price.Get(), keys::Price.Get()); }

RINGSIDE_REGISTER_COMPONENT(Price_Player)

}  // namespace ringside
