/*
 * Works out the alpha of the black cover on demand, as a straight line between two values over
 * unscaled time. Nothing ticks here: each Alpha call derives its answer from the engine's clock.
 */
#include "platform/framework/CameraFade.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace ringside {

void CameraFade::FadeOut(Engine& engine, const Component* owner, double seconds,
                         std::function<void()> onBlack) {
  seconds = std::max(0.0, seconds);
  // Read before the fields below change, so a fade-out begun halfway through a fade-in starts at
  // 0.5 instead of jumping to the clear picture.
  from_ = Alpha(engine);
  to_ = 1;
  start_ = engine.unscaledTime();
  duration_ = seconds;
  engine.scheduler().At(owner, Clock::Real, start_ + seconds, std::move(onBlack));
}

void CameraFade::FadeIn(Engine& engine, double seconds) {
  from_ = 1;
  to_ = 0;
  start_ = engine.unscaledTime();
  duration_ = std::max(0.0, seconds);
}

float CameraFade::Alpha(const Engine& engine) const {
  if (duration_ <= 0) return static_cast<float>(to_);
  double t = std::clamp((engine.unscaledTime() - start_) / duration_, 0.0, 1.0);
  return static_cast<float>(from_ + (to_ - from_) * t);
}

bool CameraFade::IsFading(const Engine& engine) const {
  return engine.unscaledTime() < start_ + duration_;
}

}  // namespace ringside
