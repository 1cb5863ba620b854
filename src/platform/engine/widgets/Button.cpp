#include "platform/engine/widgets/Button.h"

#include "platform/engine/Engine.h"

namespace ringside {

bool Button::Click() {
  if (!interactable || !isActiveAndEnabled() || !gameObject().TakesPresses()) return false;
  Engine& e = engine();
  // Copies: a binding may destroy this button (a screen closing itself).
  auto bindings = onClick;
  auto handlers = listeners;
  for (const Binding& binding : bindings) binding.Invoke(e);
  for (auto& handler : handlers) handler();
  return true;
}

RINGSIDE_REGISTER_COMPONENT(Button)

}  // namespace ringside
