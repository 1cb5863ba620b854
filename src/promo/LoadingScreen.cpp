#include "promo/LoadingScreen.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/widgets/Canvas.h"

namespace ringside {

void LoadingScreen::Start() {
  if (GameObject* holder = Canvas_Chartboost.Get())
    if (auto* canvas = holder->GetComponent<Canvas>()) canvas->sortingOrder = 99;
  engine().Destroy(&gameObject(), 5.0);
}

RINGSIDE_REGISTER_COMPONENT(LoadingScreen)

}  // namespace ringside
