#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/Ref.h"
#include "platform/framework/CameraFade.h"
#include "platform/framework/ScreenRegistry.h"

namespace ringside {

class Component;
class FrameworkScreen;
class GameObject;

// One screen at a time, and the way from one to the next: a fresh copy of a template under
// the canvas for each showing, shown and hidden through the screens' hooks, and the
// opening pattern with its fade through black.
//
// Opening a screen: fade to black over half the fade time; then fade back in over the
// other half, run the switch hook (the framework ends a running battle there), hide the
// current screen, and show the template, or write an error when the slot is empty. A fade
// time that is not positive switches at the next frame.
class ScreenNavigator {
 public:
  // Listeners get the screen shown before (null when it is already gone) and the
  // template's screen about to be shown.
  using ScreenChangedListener =
      std::function<void(const FrameworkScreen* previous, const FrameworkScreen* next)>;

  // `owner` runs the fades (they end with it); `canvas` and `registry` are read when used.
  ScreenNavigator(const Component& owner, const Ref<GameObject>& canvas,
                  const ScreenRegistry& registry, std::function<void()> onSwitch)
      : owner_(owner), canvas_(canvas), registry_(registry), onSwitch_(std::move(onSwitch)) {}

  FrameworkScreen* current() const { return current_.Get(); }
  // The current screen once an opening has begun: it fades out and takes no input.
  bool CurrentIsLeaving() const { return current_ && leaving_ == current_; }
  // Shows a copy of the template now (no fade): listeners, copy under the canvas, current
  // screen, on-show. Null (and an error line) when the template has no screen component.
  FrameworkScreen* Show(const Prefab& screen);
  // On-hide, then the copy is destroyed. Hiding the current screen leaves none current.
  void Hide(FrameworkScreen* screen);
  int AddListener(ScreenChangedListener listener);
  void RemoveListener(int id);
  const CameraFade& fade() const { return fade_; }
  // The registry's default fade duration, for openings given no fade time.
  double defaultFade() const { return registry_.defaultFadeDuration; }

  // The opening pattern for a registry slot or a template of its own (read at black);
  // the error names the screen kind ("Main Menu").
  void OpenSlot(Prefab ScreenRegistry::*slot, double fadeTime, std::string_view kind);
  void Open(const Prefab* prefab, double fadeTime, std::string notFoundError);
  // The opening pattern with the caller's own showing at black.
  void SwitchAtBlack(double fadeTime, std::function<void()> show);

  // "<kind> Screen not found! Make sure you have set the prefab correctly in the Global
  // Editor".
  static std::string NotFound(std::string_view kind);

 private:
  const Component& owner_;
  const Ref<GameObject>& canvas_;
  const ScreenRegistry& registry_;
  std::function<void()> onSwitch_;
  CameraFade fade_;
  Ref<FrameworkScreen> current_;
  Ref<FrameworkScreen> leaving_;
  std::vector<std::pair<int, ScreenChangedListener>> listeners_;
  int nextListenerId_ = 1;
};

}  // namespace ringside
