/*
 * Keeps a slider's value constrained and reports changes.
 */
#include "platform/engine/widgets/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"

namespace ringside {

float Slider::Constrain(float v) const {
  // std::clamp requires lo <= hi, so swapped bounds are put in order.
  float lo = std::min(minValue, maxValue);
  float hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::SetValue(float v) {
  float next = Constrain(v);
  if (next == value_) return;
  // Stored first, so the callback sees the new value.
  value_ = next;
  if (onValueChanged) onValueChanged(value_);
}

void Slider::Step(int direction) {
  float step = (maxValue - minValue) / 10.0f;
  // From 0 to 3 a step of 0.3 would round back to the old value.
  if (wholeNumbers) step = std::max(1.0f, step);
  SetValue(value_ + (direction > 0 ? step : -step));
}

RINGSIDE_REGISTER_COMPONENT(Slider)

}  // namespace ringside
