#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

class FightFramework;
class InputSource;

// Base of every screen of the framework's screen system. The framework shows a fresh copy
// of a screen's template at each showing and destroys it when hiding it, so each showing
// starts from the template's field values.
//
// Extension points, in slot order (the base versions do nothing, IsVisible excepted):
//   DoFixedUpdate()             each fixed step while the screen is the current one
//   IsVisible()                 whether the screen shows (its object is active)
//   OnHide()                    before the copy is destroyed
//   OnShow()                    after the copy is made current; it runs before the copy's
//                               Start (the engine's "first active" hook), after its Awake
//   SelectOption(option, player)
//
// A subclass registers with `b.Base<ItsBase>()` in its Bind, so scene bindings and
// scenario commands find the base's operations and fields through it.
class FrameworkScreen : public Component {
 public:
  static void Bind(TypeBuilder<FrameworkScreen>& b);

  virtual void DoFixedUpdate() {}
  virtual bool IsVisible() const;
  virtual void OnHide() {}
  virtual void OnShow() {}
  virtual void SelectOption(int /*option*/, int /*player*/) {}

  // The control the keyboard or pad navigation is on (may be null). A host moves it where
  // the player put the focus.
  GameObject* HighlightedOption() const { return highlighted_.Get(); }
  void HighlightOption(GameObject* option);

  // Set once the screen has started leaving: a screen that uses it (the selection screens,
  // the intro) ignores further transitions, cursor moves and choices from then on.
  bool IsClosing() const { return closing; }

 protected:
  bool closing = false;

  // The live framework, or null outside a game scene.
  static FightFramework* framework();

  // Runs after floor(seconds x fixed steps per second) fixed steps, or after that much
  // local game time; both end with this screen (a screen gone takes its pending actions).
  void DelaySynchronizedAction(std::function<void()> action, double seconds);
  void DelayLocalAction(std::function<void()> action, double seconds);
  // A screen's opening sounds, in the order the screens use: the music after `delay`
  // (local), all sounds stopped at once when asked, then the load sound after the same
  // delay. Empty clips are skipped.
  void ScheduleShowSounds(const std::string& music, bool stopPreviousSounds,
                          const std::string& onLoadSound, double delay);

  // Keyboard and pad navigation over the screen's selectable controls (active buttons
  // that are interactable, toggles, sliders and input fields, in tree order): vertical
  // presses move the highlight (wrapping), horizontal presses move a highlighted slider by
  // a tenth of its range, confirm presses the highlighted button, flips the toggle or
  // submits the field, cancel runs
  // `cancelAction` (if any). Sounds play when set. Reads the local player's input.
  void DefaultNavigationSystem(const std::string& selectSound, const std::string& moveCursorSound,
                               const std::function<void()>& cancelAction,
                               const std::string& cancelSound);
  // Highlights the first selectable control (none when there is none).
  void HighlightFirstOption();
  // The selectable controls of this screen, in tree order: of the part the navigation is
  // kept to, when one is set (a question the screen asks).
  std::vector<GameObject*> SelectableOptions() const;
  void KeepNavigationTo(GameObject* part) { navigationPart_ = part; }
  // The local player's input source, or null outside a game scene.
  static InputSource* LocalInput();

 private:
  Ref<GameObject> highlighted_;
  Ref<GameObject> navigationPart_;
};

}  // namespace ringside
