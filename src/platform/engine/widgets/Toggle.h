/*
 * Keeps an on/off state that presses, the Switch operation and property writes all change through
 * SetIsOn, which stores it before calling the listener.
 */
#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

// An on/off switch.
class Toggle : public Component {
 public:
  std::function<void(bool)> onValueChanged;

  static void Bind(TypeBuilder<Toggle>& b) {
    b.Property("isOn", &Toggle::isOn, &Toggle::SetIsOn);
    b.Operation("Switch", &Toggle::Switch);
  }
  bool isOn() const { return isOn_; }
  void SetIsOn(bool on) {
    // A repeat ends here, so a listener may set the current state again without looping.
    if (on == isOn_) return;
    isOn_ = on;
    if (onValueChanged) onValueChanged(isOn_);
  }
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
  void Switch() { SetIsOn(!isOn_); }
  // A pointer press flips it.
  void OnPointerDown() override { Switch(); }

 private:
  bool isOn_ = false;
};

}  // namespace ringside
