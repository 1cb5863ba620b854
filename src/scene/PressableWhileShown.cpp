/*
 * Copies a panel's visibility into the button's interactable flag every frame, after a single
 * lookup by path.
 */
#include "scene/PressableWhileShown.h"

#include "platform/engine/Engine.h"
#include "platform/engine/widgets/Button.h"

namespace ringside {

void PressableWhileShown::Bind(TypeBuilder<PressableWhileShown>& b) {
  b.Field("panelPath", &PressableWhileShown::panelPath);
}

void PressableWhileShown::Update() {
  if (!lookedUp_) {
    // Set before the search so that a failed lookup warns once, not every frame; the button then
    // stays disabled.
    lookedUp_ = true;
    panel_ = engine().Find(panelPath);
    if (!panel_.Get()) engine().log().Warning("PressableWhileShown: no panel at " + panelPath);
  }
  const GameObject* panel = panel_.Get();
  if (auto* button = GetComponent<Button>())
    button->interactable = panel && panel->activeInHierarchy();
}

RINGSIDE_REGISTER_COMPONENT(PressableWhileShown)

}  // namespace ringside
