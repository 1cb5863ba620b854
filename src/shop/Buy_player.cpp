#include "shop/Buy_player.h"

#include "platform/engine/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "progress/PrefKeys.h"
#include "progress/StoredCounter.h"

namespace ringside {

void Buy_player::Bind(TypeBuilder<Buy_player>& b) { b.Operation("Buy", &Buy_player::Buy); }

void Buy_player::Update() { CopyStoredValues(); }

void Buy_player::Buy() {
  // A press before the first frame (or after a change in the same frame) must not
  // compare stale copies: take the stored values as they are now.
  CopyStoredValues();
  if (My_Pocket < Item_price) {
    engine().log().Info("you cant buy this item");
    return;
  }
  engine().log().Info("you can buy");
  My_Pocket = StoredCounter::Subtract(My_Pocket, Item_price);
  PrefStore& prefs = PrefStore::Current();
  PrefStore::WriteGroup group(prefs);  // the price and the unlock together
  prefs.SetInt(keys::MyMoney, My_Pocket);
  prefs.SetInt(keys::CharactersUnlock,
               StoredCounter::Add(prefs.GetInt(keys::CharactersUnlock, 0), 1));
}

void Buy_player::CopyStoredValues() {
  const PrefStore& prefs = PrefStore::Current();
  Item_price = prefs.GetInt(keys::Price, 1);
  My_Pocket = prefs.GetInt(keys::MyMoney, 1);
  CharactorNo = prefs.GetInt(keys::DisIndex, 0);
}

RINGSIDE_REGISTER_COMPONENT(Buy_player)

}  // namespace ringside
