#include "promo/LoadingScreen.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/widgets/Canvas.h"
#include "promo/ChartboostManager.h"
#include "promo/JsonParsing.h"

namespace ringside {

void LoadingScreen::Start() {
  if (GameObject* holder = Canvas_Chartboost.Get())
    if (auto* canvas = holder->GetComponent<Canvas>()) canvas->sortingOrder = 99;
  engine().Destroy(&gameObject(), 5.0);
}

// Runs after every Start of the frame that made the scene, so the first requests are sent.
void LoadingScreen::Update() {
  GameObject* shown = label.Get();
  if (!shown || !shown->activeSelf()) return;
  const ChartboostManager* promo = promotion.Get();
  const JsonParsing* panel = moreGames.Get();
  if ((promo && promo->Loading()) || (panel && panel->Loading())) return;
  shown->SetActive(false);
}

RINGSIDE_REGISTER_COMPONENT(LoadingScreen)

}  // namespace ringside
