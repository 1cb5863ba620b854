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
  std::vector<Binding> onClick;
  std::vector<std::function<void()>> listeners;  // code's own click handlers

  static void Bind(TypeBuilder<Button>& b) {
    b.Field("interactable", &Button::interactable).Field("onClick", &Button::onClick);
    b.Operation("Click", &Button::Click);
  }
  // True when the click went through.
  bool Click();
};

}  // namespace ringside
