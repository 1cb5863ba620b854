/*
 * Runs a showroom in which the player steps through fighter models and buys locked ones. A move
 * goes through StepTo, which swaps the models and records the position, and then sets the play or
 * purchase controls by the fighter's unlock state. The stored characterIndex is written here only
 * for position 0 or an unlocked fighter, so browsing past a locked one leaves it alone. Purchases
 * go through Economy, after which the balance copy and its label are updated.
 */
#include "shop/CharactorMovingScript.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/StaticState.h"
#include "platform/prefs/PrefStore.h"
#include "progress/Economy.h"
#include "progress/FighterUnlocks.h"
#include "progress/StoredKeys.h"

namespace ringside {

void CharactorMovingScript::Bind(TypeBuilder<CharactorMovingScript>& b) {
  b.Field("RotationObj", &CharactorMovingScript::RotationObj);
  b.Field("playButton", &CharactorMovingScript::playButton);
  b.StaticField("coins", &CharactorMovingScript::coins);
  b.Field("CharactorCoins", &CharactorMovingScript::CharactorCoins);
  b.Field("unlockButton", &CharactorMovingScript::unlockButton);
  b.Field("coinsText", &CharactorMovingScript::coinsText);
  b.Field("DontEnoughCoins", &CharactorMovingScript::DontEnoughCoins);
  b.Field("pricetage", &CharactorMovingScript::pricetage);
  b.Field("Charactors", &CharactorMovingScript::Charactors);
  b.Field("BuyVehiclesButton", &CharactorMovingScript::BuyVehiclesButton);
  b.Operation("MoveRight", &CharactorMovingScript::MoveRight);
  b.Operation("MoveLeft", &CharactorMovingScript::MoveLeft);
  b.Operation("unlockCharactor", &CharactorMovingScript::unlockCharactor);
  b.Operation("charactorCheckFlag", &CharactorMovingScript::charactorCheckFlag);
}

// A copy of the stored balance for display, one per thread and shared by the instances on it.
// Changing it does not change the stored coins.
int& CharactorMovingScript::coins() {
  thread_local int value = 0;
  return value;
}

// Returns 0 at the first fighter whose stored state is 0, else 1. Position 0 is not checked, so a
// list of one model or none gives 1. With three models and states 1 and 0 at positions 1 and 2,
// the result is 0.
int CharactorMovingScript::charactorCheckFlag() {
  const int models = static_cast<int>(Charactors.size());
  for (int k = 1; k < models; ++k) {
    const int state = keys::Character.Get(k);
    engine().log().Info("Character " + std::to_string(k) + " : State" + std::to_string(state));
    if (state == 0) {
      engine().log().Info("All Characters Are not Purchaseed.");
      return 0;
    }
  }
  engine().log().Info("All Characters Are Purchaseed.");
  return 1;
}

void CharactorMovingScript::Start() {
  charactorCheckFlag();
  Show(RotationObj, true);
  keys::characterIndex.Set(0);
  coins() = keys::Coins.Get();
  ShowCoins();
  Show(DontEnoughCoins, false);
  Show(pricetage, false);
  Show(unlockButton, false);
  Show(playButton, true);
  // Records the position only; no model is switched on or off, so the first view is as the scene
  // left it.
  SetShown(0);
  keys::characterIndex.Set(0);
}

void CharactorMovingScript::MoveRight() {
  const int i = shown();
  // The upper end is a constant and not the size of Charactors; where the list is shorter, StepTo
  // refuses the move.
  if (i >= kLastFighter) return;
  Show(DontEnoughCoins, false);
  Show(pricetage, false);
  if (!StepTo(i + 1)) return;
  ShowFighterState(shown());
}

void CharactorMovingScript::MoveLeft() {
  const int i = shown();
  if (i <= 0) return;
  Show(DontEnoughCoins, false);
  Show(pricetage, false);
  if (!StepTo(i - 1)) return;
  // Position 0 is playable without asking for its unlock state, so it bypasses ShowFighterState.
  if (shown() == 0) {
    Show(BuyVehiclesButton, false);
    keys::characterIndex.Set(0);
    Show(unlockButton, false);
    Show(playButton, true);
    return;
  }
  ShowFighterState(shown());
}

void CharactorMovingScript::unlockCharactor() {
  const int i = shown();
  if (i < 0 || i >= static_cast<int>(CharactorCoins.size())) {
    engine().log().Warning("CharactorMovingScript: no price for fighter " + std::to_string(i));
    return;
  }
  const int price = CharactorCoins[static_cast<std::size_t>(i)];
  // Spend from the stored balance as it is now, so coins granted elsewhere while the
  // showroom is open are not lost; the copy and the label follow it.
  coins() = keys::Coins.Get();
  ShowCoins();
  const std::optional<int> left = Economy::BuyInShowroom(i, price);
  // No result means no purchase: the balance label is already refreshed, and the purchase controls
  // stay as they were.
  if (!left) return;
  coins() = *left;
  ShowCoins();
  engine().log().Info("Character Purchased : " + std::to_string(i));
  engine().log().Info("number of ch" + std::to_string(i));
  Show(playButton, true);
  Show(pricetage, false);
  // A bought fighter requires nothing more: the label would name a price already paid.
  Show(DontEnoughCoins, false);
  Show(unlockButton, false);
}

// Keeps the three position fields equal; change the position through here so that they cannot
// disagree.
void CharactorMovingScript::SetShown(int i) {
  num = i;
  CharactorConter = i;
  CharactorCoinsCont = i;
}

// Gives null both for a position outside the list and for an empty entry, so callers need only one
// test.
GameObject* CharactorMovingScript::Model(int i) const {
  if (i < 0 || i >= static_cast<int>(Charactors.size())) return nullptr;
  return Charactors[static_cast<std::size_t>(i)].Get();
}

// Finds the next model before hiding the current one, so a failed step leaves the display and
// position unchanged. A missing current model does not stop the move.
bool CharactorMovingScript::StepTo(int to) {
  GameObject* next = Model(to);
  if (!next) {
    engine().log().Warning("CharactorMovingScript: no fighter model at position " +
                           std::to_string(to));
    return false;
  }
  if (GameObject* current = Model(shown())) current->SetActive(false);
  next->SetActive(true);
  SetShown(to);
  return true;
}

void CharactorMovingScript::ShowFighterState(int i) {
  PrefStore& prefs = PrefStore::Current();
  // Bought here, or unlocked in the fighter selection's order: either way it is the
  // player's already and costs nothing more.
  if (FighterUnlocks::IsUnlocked(prefs, i)) {
    engine().log().Info("Selected bus in player prefs" + std::to_string(i));
    keys::characterIndex.Set(prefs, i);
    Show(unlockButton, false);
    Show(playButton, true);
    return;
  }
  Show(DontEnoughCoins, true);
  Show(pricetage, true);
  // Only the upper end needs a test, since i comes from a successful StepTo and cannot be
  // negative. Without a price the unlock button still appears, but unlockCharactor turns the press
  // down with the same warning.
  if (i < static_cast<int>(CharactorCoins.size())) {
    if (GameObject* label = DontEnoughCoins.Get()) {
      if (Text* text = label->GetComponentInChildren<Text>(true))
        text->SetNumber(CharactorCoins[static_cast<std::size_t>(i)], "Require :");
    }
  } else {
    engine().log().Warning("CharactorMovingScript: no price for fighter " + std::to_string(i));
  }
  Show(playButton, false);
  Show(unlockButton, true);
}

void CharactorMovingScript::ShowCoins() {
  // Shows the copy and not the stored value, so coins() must be updated first.
  if (Text* text = coinsText.Get()) text->SetNumber(coins());
}

// Skips an empty reference, so a scene may leave out any of these controls.
void CharactorMovingScript::Show(const Ref<GameObject>& object, bool visible) {
  if (GameObject* o = object.Get()) o->SetActive(visible);
}

RINGSIDE_REGISTER_COMPONENT(CharactorMovingScript)

namespace {
// The constant exists only so that its initializer registers the reset, which clears the balance
// copy at application start.
[[maybe_unused]] const bool resetShowroomCoins =
    StaticState::OnApplicationStart([] { CharactorMovingScript::coins() = 0; });
}

}  // namespace ringside
