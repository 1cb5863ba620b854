/*
 * Swaps the visible screen by copying a template under the canvas and destroying the copy it
 * replaces. OpenSlot and Open both go through SwitchAtBlack, which blocks the old screen's presses
 * at once but hides it and calls Show only when the picture is black. Show sets current_ and Hide
 * clears it. Show does not hide what was there before, so a direct caller has to call Hide first.
 */
#include "platform/framework/ScreenNavigator.h"

#include "platform/engine/EngineAll.h"
#include "platform/framework/FrameworkScreen.h"

namespace ringside {

std::string ScreenNavigator::NotFound(std::string_view kind) {
  return std::string(kind) +
         " Screen not found! Make sure you have set the prefab correctly in the Global Editor";
}

FrameworkScreen* ScreenNavigator::Show(const Prefab& screen) {
  const GameObject* root = screen.Root();
  if (!root) return nullptr;
  Engine& engine = owner_.engine();
  const GameObject& original = *root;
  const auto* next = original.GetComponent<FrameworkScreen>();
  if (!next) {
    engine.log().Error("The template " + screen.name + " has no screen component");
    return nullptr;
  }
  const FrameworkScreen* previous = current_.Get();
  // The round runs over a snapshot: a listener removed during it is still called this time, and
  // one added during it first hears of the next Show.
  auto listeners = listeners_;  // a listener may remove itself
  for (auto& [id, listener] : listeners) listener(previous, next);

  GameObject* copy = engine.Instantiate(original, canvas_.Get());
  auto* shown = copy->GetComponent<FrameworkScreen>();
  current_ = shown;
  if (shown) shown->OnShow();
  return shown;
}

void ScreenNavigator::Hide(FrameworkScreen* screen) {
  if (!screen) return;
  Ref<FrameworkScreen> hidden(screen);
  // Cleared before OnHide, so code running in that hook already finds no current screen.
  if (current_ == screen) current_.Reset();
  screen->OnHide();
  // OnHide may have destroyed the copy itself.
  if (hidden) owner_.engine().Destroy(&hidden->gameObject());
}

int ScreenNavigator::AddListener(ScreenChangedListener listener) {
  int id = nextListenerId_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void ScreenNavigator::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void ScreenNavigator::SwitchAtBlack(double fadeTime, std::function<void()> show) {
  // Written as a negation so that NaN also becomes 0.
  if (!(fadeTime > 0)) fadeTime = 0;
  const double half = fadeTime / 2;
  Engine& engine = owner_.engine();
  // From here on the screen is leaving: what is pressed while it fades out reaches
  // neither its buttons nor its keyboard navigation.
  if (FrameworkScreen* leaving = current_.Get()) {
    leaving_ = leaving;
    leaving->gameObject().BlockPresses();
  }
  fade_.FadeOut(engine, &owner_, half, [this, half, show = std::move(show)] {
    fade_.FadeIn(owner_.engine(), half);
    if (onSwitch_) onSwitch_();
    // The current screen is read at black, not when the fade began, so a screen shown or hidden in
    // between is handled correctly.
    Hide(current_.Get());
    show();
  });
}

void ScreenNavigator::Open(const Prefab* prefab, double fadeTime, std::string notFoundError) {
  SwitchAtBlack(fadeTime, [this, prefab, error = std::move(notFoundError)] {
    // The slot is read at black, so `prefab` must stay valid through the fade out. The old screen
    // is already hidden here, so an empty slot leaves no current screen.
    if (!*prefab) {
      owner_.engine().log().Error(error);
      return;
    }
    Show(*prefab);
  });
}

void ScreenNavigator::OpenSlot(Prefab ScreenRegistry::*slot, double fadeTime,
                               std::string_view kind) {
  Open(&(registry_.*slot), fadeTime, NotFound(kind));
}

}  // namespace ringside
