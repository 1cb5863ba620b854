#pragma once

#include <functional>

namespace ringside {

class Component;
class Engine;

// The fade through black between screens, on real time so that a stopped game still
// changes screens. A fade-out runs its action when it reaches black; a duration of 0
// reaches black at the next time the engine runs its real-time timers (the next frame).
class CameraFade {
 public:
  // Fades to black over `seconds`, then runs `onBlack` (cancelled if `owner` goes).
  void FadeOut(Engine& engine, const Component* owner, double seconds,
               std::function<void()> onBlack);
  // Fades from black back to the picture over `seconds`.
  void FadeIn(Engine& engine, double seconds);

  // 0 shows the picture, 1 is black.
  float Alpha(const Engine& engine) const;
  bool IsFading(const Engine& engine) const;

 private:
  double from_ = 0;  // alpha at the start
  double to_ = 0;    // alpha at the end
  double start_ = 0;
  double duration_ = 0;
};

}  // namespace ringside
