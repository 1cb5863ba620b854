/*
 * Turns what the player does at a host into taps on game objects, injected presses, slider and
 * text changes, or answers to an ad. An ad on screen comes first: PressKey, Confirm and Cancel
 * then answer it, and the other actions leave the game alone. Without an ad, Move and Confirm go
 * by the view's focus: a control focused in its own right gets the action, and otherwise it
 * becomes a press of player 1.
 */
#include "view/ScreenControls.h"

#include "platform/ads/AdSimulator.h"
#include "platform/engine/EngineAll.h"
#include "platform/engine/InputInjector.h"
#include "view/ScreenView.h"

namespace ringside {

bool ScreenControls::AdShown() const { return view_.Ad().shown; }

void ScreenControls::AnswerAd(ViewerAction action) {
  if (ads_) ads_->AnswerPendingShow(action);
}

void ScreenControls::TapBanner() {
  if (AdShown() || !view_.Banner().shown) return;
  if (auto* ads = engine_.services().Get<AdSimulator>())
    ads->TapBanner(view_.Banner().network, ViewerAction::Tap);
}

void ScreenControls::PlayerPress(std::string_view input) { PlayerPress(1, input); }

// The count rises only for presses that reached an injector, not for those an ad or a missing
// injector swallowed.
void ScreenControls::PlayerPress(int player, std::string_view input) {
  if (AdShown()) return;
  if (auto* injector = engine_.services().Get<InputInjector>()) {
    injector->Press(player, input);
    ++playerPresses_;
  }
}

void ScreenControls::Press(const ScreenItem& item) {
  if (AdShown()) return;
  // The item may outlast its game object, so a null here means there is nothing left to press.
  GameObject* object = item.object.Get();
  if (!object) return;
  // A field only takes the focus, a button is only tapped, and a toggle gets both, the focus
  // first.
  if (item.kind == ItemKind::Toggle || item.kind == ItemKind::Slider ||
      item.kind == ItemKind::Field)
    view_.SetFocus(object);
  if (item.kind == ItemKind::Button || item.kind == ItemKind::Toggle) engine_.Tap(object);
}

bool ScreenControls::PressKey(char key) {
  if (AdShown()) {
    for (const AdOverlay::Action& action : AdOverlay::Actions())
      if (action.key == key) AnswerAd(action.answer);
    // While an ad is shown every key counts as handled, even one that matches no action, so none
    // falls through to the game.
    return true;
  }
  const ScreenItem* item = view_.ItemForKey(key);
  if (!item) return false;
  Press(*item);
  return true;
}

void ScreenControls::SetSlider(const ScreenItem& item, float value) {
  if (AdShown() || item.kind != ItemKind::Slider) return;
  GameObject* object = item.object.Get();
  auto* slider = object ? object->GetComponent<Slider>() : nullptr;
  // An item from an earlier view may name a slider that has since been hidden; that one is left
  // unchanged.
  if (!slider || !object->activeInHierarchy()) return;
  view_.SetFocus(object);
  slider->SetValue(value);
}

void ScreenControls::Move(Direction direction) {
  if (AdShown()) return;
  const ScreenItem* focus = view_.Focused();
  // When the view calls the focus the screen's own, the arrows belong to player 1.
  const bool own = focus && !view_.FocusIsTheScreens();
  switch (direction) {
    case Direction::Up:
    case Direction::Down:
      if (own)
        MoveFocus(direction == Direction::Down ? +1 : -1);
      else
        PlayerPress(direction == Direction::Down ? "down" : "up");
      return;
    case Direction::Left:
    case Direction::Right:
      // Only a slider uses left and right; on any other focused control they still go to player 1.
      if (own && focus->kind == ItemKind::Slider) {
        GameObject* object = focus->object.Get();
        if (auto* slider = object ? object->GetComponent<Slider>() : nullptr)
          slider->Step(direction == Direction::Right ? +1 : -1);
      } else {
        PlayerPress(direction == Direction::Right ? "right" : "left");
      }
      return;
  }
}

void ScreenControls::MoveFocus(int step) {
  const ScreenItem* focus = view_.Focused();
  const ScreenView::Layer* layer = focus ? view_.LayerOf(*focus) : nullptr;
  if (!layer) return;
  const auto items = view_.ItemsOf(*layer);
  const auto count = static_cast<std::ptrdiff_t>(items.size());
  // Works because the focus points into the same array that the layer's items span.
  const std::ptrdiff_t at = focus - items.data();
  // The next pressable control of the layer, wrapping.
  for (std::ptrdiff_t i = 1; i < count; ++i) {
    // The second modulo keeps the index from going negative: with 4 items, from 0 with step -1, -1
    // % 4 is -1, plus 4 is 3. As i stays below count, each other item is tried once, and the focus
    // stays put if none can be pressed.
    const ScreenItem& next =
        items[static_cast<std::size_t>(((at + step * i) % count + count) % count)];
    if (next.Pressable()) {
      view_.SetFocus(next.object.Get());
      return;
    }
  }
}

void ScreenControls::Confirm() {
  if (AdShown()) {
    AnswerAd(ViewerAction::Finish);
    return;
  }
  const ScreenItem* focus = view_.Focused();
  if (focus && !view_.FocusIsTheScreens() && focus->kind == ItemKind::Field) {
    // Pressing a field would merely focus it again, so confirming submits its text instead.
    if (InputField* field = FocusedField()) field->Submit();
  } else if (focus && !view_.FocusIsTheScreens()) {
    Press(*focus);
  } else {
    PlayerPress("confirm");
  }
}

// Null also when the field's object is gone or hidden. An ad is not considered here; Typing adds
// that check.
InputField* ScreenControls::FocusedField() const {
  const ScreenItem* focus = view_.Focused();
  if (!focus || focus->kind != ItemKind::Field) return nullptr;
  GameObject* object = focus->object.Get();
  return object && object->activeInHierarchy() ? object->GetComponent<InputField>() : nullptr;
}

bool ScreenControls::Typing() const { return !AdShown() && FocusedField() != nullptr; }

// False tells the caller that no field took the text, so the key is still free for another use.
bool ScreenControls::TypeText(std::string_view text) {
  InputField* field = Typing() ? FocusedField() : nullptr;
  if (!field) return false;
  field->Type(std::string(text));
  return true;
}

bool ScreenControls::EraseText() {
  InputField* field = Typing() ? FocusedField() : nullptr;
  if (!field) return false;
  field->Erase();
  return true;
}

void ScreenControls::Cancel() {
  if (AdShown()) {
    AnswerAd(ViewerAction::Skip);
    return;
  }
  // The view's way back, when it has one, is pressed like any other control; otherwise player 1
  // gets the cancel.
  if (const ScreenItem* back = view_.FocusWayBack())
    Press(*back);
  else
    PlayerPress("cancel");
}

}  // namespace ringside
