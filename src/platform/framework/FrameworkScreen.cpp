/*
 * Gives screens their shared menu behaviour: finding the controls a player can reach, moving a
 * highlight among them and acting on the highlighted one. A subclass calls DefaultNavigationSystem
 * once per fixed step; it reads the local player's latched presses, rebuilds the option list from
 * the object tree when the highlight moves vertically, and plays sounds through the framework. The
 * highlight is kept as an object, not a position, so controls may appear or vanish between steps.
 * Calls that need the live framework do nothing without one.
 */
#include "platform/framework/FrameworkScreen.h"

#include <algorithm>

#include "platform/engine/EngineAll.h"
#include "platform/framework/FightFramework.h"

namespace ringside {

namespace {

// A Button decides alone: an object with a non-interactable Button is refused even if it also
// carries a Toggle, Slider or InputField.
bool IsSelectable(const GameObject& object) {
  if (!object.activeInHierarchy()) return false;
  if (auto* button = object.GetComponent<Button>()) return button->interactable;
  return object.GetComponent<Toggle>() != nullptr || object.GetComponent<Slider>() != nullptr ||
         object.GetComponent<InputField>() != nullptr;
}

// Walks depth first, parent before children, which gives the tree order that navigation follows.
// An inactive object ends the walk there, so its whole subtree is left out.
void CollectSelectable(GameObject& object, std::vector<GameObject*>& out) {
  if (!object.activeInHierarchy()) return;
  if (IsSelectable(object)) out.push_back(&object);
  for (const auto& child : object.Children())
    if (!child->IsDestroyed()) CollectSelectable(*child, out);
}

}  // namespace

void FrameworkScreen::Bind(TypeBuilder<FrameworkScreen>& b) {
  b.Operation("IsVisible", &FrameworkScreen::IsVisible);
  b.Operation("SelectOption", &FrameworkScreen::SelectOption);
  b.Operation("IsClosing", &FrameworkScreen::IsClosing);
}

bool FrameworkScreen::IsVisible() const { return gameObject().activeInHierarchy(); }

FightFramework* FrameworkScreen::framework() { return FightFramework::Instance(); }

// Any local player number other than 2 reads player 1's controller.
InputSource* FrameworkScreen::LocalInput() {
  FightFramework* fw = framework();
  if (!fw) return nullptr;
  return &fw->GetController(fw->GetLocalPlayer() == 2 ? 2 : 1);
}

// Without a live framework the action is dropped, not run at once.
void FrameworkScreen::DelaySynchronizedAction(std::function<void()> action, double seconds) {
  if (FightFramework* fw = framework())
    fw->DelaySynchronizedAction(std::move(action), seconds, this);
}

void FrameworkScreen::DelayLocalAction(std::function<void()> action, double seconds) {
  if (FightFramework* fw = framework()) fw->DelayLocalAction(std::move(action), seconds, this);
}

void FrameworkScreen::ScheduleShowSounds(const std::string& music, bool stopPreviousSounds,
                                         const std::string& onLoadSound, double delay) {
  FightFramework* fw = framework();
  if (!fw) return;
  // The clip is captured by value and the framework looked up again inside the action, because
  // both the caller's string and this framework may be gone when the delay ends.
  if (!music.empty())
    DelayLocalAction(
        [music] {
          if (FightFramework* live = framework()) live->PlayMusic(music);
        },
        delay);
  // Runs now, ahead of the delayed actions, so it silences what the previous screen left playing.
  if (stopPreviousSounds) fw->StopSounds();
  if (!onLoadSound.empty())
    DelayLocalAction(
        [onLoadSound] {
          if (FightFramework* live = framework()) live->PlaySound(onLoadSound);
        },
        delay);
}

std::vector<GameObject*> FrameworkScreen::SelectableOptions() const {
  std::vector<GameObject*> options;
  GameObject* part = navigationPart_.Get();
  CollectSelectable(part ? *part : gameObject(), options);
  return options;
}

void FrameworkScreen::HighlightFirstOption() {
  std::vector<GameObject*> options = SelectableOptions();
  HighlightOption(options.empty() ? nullptr : options.front());
}

void FrameworkScreen::HighlightOption(GameObject* option) { highlighted_ = option; }

void FrameworkScreen::DefaultNavigationSystem(const std::string& selectSound,
                                              const std::string& moveCursorSound,
                                              const std::function<void()>& cancelAction,
                                              const std::string& cancelSound) {
  InputSource* input = LocalInput();
  FightFramework* fw = framework();
  if (!input || !fw) return;
  auto play = [fw](const std::string& clip) {
    if (!clip.empty()) fw->PlaySound(clip);
  };

  // Vertical wins when both axes are pressed in one step, so a diagonal never changes a slider.
  if (input->VerticalAxisPressed()) {
    std::vector<GameObject*> options = SelectableOptions();
    if (!options.empty()) {
      auto at = std::find(options.begin(), options.end(), highlighted_.Get());
      // A highlight that is null or no longer selectable gives -1, and either direction then lands
      // on the first option.
      std::ptrdiff_t index = at == options.end() ? -1 : at - options.begin();
      // Signed, with count added before the modulo, so going up from 0 stays non-negative: with 3
      // options, (0 + 3 - 1) % 3 = 2, and down from 2 gives (2 + 1) % 3 = 0.
      const auto count = static_cast<std::ptrdiff_t>(options.size());
      // Up goes to the previous control, down to the next, both wrapping.
      if (index < 0)
        index = 0;
      else if (input->VerticalAxisRaw() > 0)
        index = (index + count - 1) % count;
      else
        index = (index + 1) % count;
      HighlightOption(options[static_cast<std::size_t>(index)]);
      play(moveCursorSound);
    }
  } else if (input->HorizontalAxisPressed()) {
    if (GameObject* option = highlighted_.Get()) {
      if (auto* slider = option->GetComponent<Slider>()) {
        slider->Step(input->HorizontalAxisRaw() > 0 ? +1 : -1);
        play(moveCursorSound);
      }
    }
  }

  // Tested after the move, so down and confirm in one step act on the newly highlighted option.
  // Selectability is checked again because the control may have been disabled since it was
  // highlighted. A highlighted slider only plays the sound.
  if (input->ConfirmPressed()) {
    if (GameObject* option = highlighted_.Get(); option && IsSelectable(*option)) {
      play(selectSound);
      if (auto* button = option->GetComponent<Button>())
        button->Click();
      else if (auto* toggle = option->GetComponent<Toggle>())
        toggle->Switch();
      else if (auto* field = option->GetComponent<InputField>())
        field->Submit();
    }
  } else if (input->CancelPressed()) {
    play(cancelSound);
    if (cancelAction) cancelAction();
  }
}

RINGSIDE_REGISTER_COMPONENT(FrameworkScreen)

}  // namespace ringside
