#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Binding.h"
#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

// A pressable control: when interactable and active, a click runs its bindings.
class Button : public Component {
 public:
  bool interactable = true;
  // Set by the game while a press would be refused (a locked fighter or level): hosts show
  // the control as locked. The click still runs, so the game can say why it refused.
  bool locked = false;
  std::vector<Binding> onClick;
  std::vector<std::function<void()>> listeners;  // code's own click handlers

  static void Bind(TypeBuilder<Button>& b) {
    b.Field("interactable", &Button::interactable)
        .Field("locked", &Button::locked)
        .Field("onClick", &Button::onClick);
    b.Operation("Click", &Button::Click);
  }
  // True when the click went through.
  bool Click();
  // A pointer press (a tap, a click, a host's key) clicks.
  void OnPointerDown() override { Click(); }
};

}  // namespace ringside
