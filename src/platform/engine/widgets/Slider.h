#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

// A slider between minValue and maxValue, optionally in whole numbers.
class Slider : public Component {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  std::function<void(float)> onValueChanged;

  static void Bind(TypeBuilder<Slider>& b) {
    b.Field("minValue", &Slider::minValue).Field("maxValue", &Slider::maxValue);
    b.Field("wholeNumbers", &Slider::wholeNumbers);
    b.Property("value", &Slider::value, &Slider::SetValue);
  }
  float value() const { return value_; }
  // Clamped and, for whole numbers, rounded; tells the listener when it changed.
  void SetValue(float v);
  void SetValueWithoutNotify(float v) { value_ = Constrain(v); }
  // One keyboard step up (+1) or down (-1): a tenth of the range, at least 1 for whole
  // numbers.
  void Step(int direction);

 private:
  float Constrain(float v) const;
  float value_ = 0.0f;
};

}  // namespace ringside
