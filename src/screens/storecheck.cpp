#include "screens/storecheck.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "screens/DefaultMainMenuScreen.h"

namespace ringside {

void storecheck::Bind(TypeBuilder<storecheck>& b) {
  b.Field("storeon", &storecheck::storeon);
  b.Operation("storeOn", &storecheck::storeOn).Operation("storeOff", &storecheck::storeOff);
}

void storecheck::Start() { dm = engine().FindObjectOfType<DefaultMainMenuScreen>(); }

void storecheck::Update() {
  // Each showing of the menu is a fresh copy: look again once the old one is gone. The
  // search walks every component, so it runs only when something has become active since
  // the last one (nothing else can make it succeed): a battle frame stays cheap.
  if (dm) return;
  const std::uint64_t activations = engine().ActivationCount();
  if (activations == searchedAt_) return;
  searchedAt_ = activations;
  dm = engine().FindObjectOfType<DefaultMainMenuScreen>();
}

void storecheck::storeOn() {
  if (GameObject* panel = storeon.Get()) panel->SetActive(true);
  if (DefaultMainMenuScreen* menu = dm.Get()) menu->gameObject().SetActive(false);
}

void storecheck::storeOff() {
  if (GameObject* panel = storeon.Get()) panel->SetActive(false);
  if (DefaultMainMenuScreen* menu = dm.Get()) menu->gameObject().SetActive(true);
}

RINGSIDE_REGISTER_COMPONENT(storecheck)

}  // namespace ringside
