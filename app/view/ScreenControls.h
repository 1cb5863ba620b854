#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/ads/AdBackend.h"

namespace ringside {

class Engine;
class InputField;
class ScreenView;
struct ScreenItem;

// What a host does on the player's behalf, whatever the device: press an item of the
// view (a click, a touch or its key), move the keyboard focus, step a slider, player 1's
// directions and fight presses, and answer a full-screen ad. Presses go through the
// engine's pointer-press path, the one that buttons and OnPointerDown answer.
//
// The keyboard: while the focus is the current screen's own highlight (a menu that
// navigates itself) or there is no focus, the arrows, Enter and Esc are player 1's
// presses, so a screen, a fighter carousel or a battle reads them as it always does.
// Once the focus is somewhere the screen does not navigate (a toggle's or a slider's key,
// a click, a panel with no screen's navigation under it), Up and Down move it among the controls of
// its layer, Left and Right step a focused slider and Enter presses the focused control. There Esc
// presses the way back the content marks on the focus's panel (its Back or Close), and is
// player 1's cancel where the panel has none.
class ScreenControls {
 public:
  enum class Direction { Left, Right, Up, Down };

  ScreenControls(Engine& engine, ScreenView& view, std::shared_ptr<AdBackend> ads = nullptr)
      : engine_(engine), view_(view), ads_(std::move(ads)) {}

  // A button clicks and a toggle flips, through the object's pointer press; a toggle or a
  // slider takes the focus. A button leaves the focus where it is, so Enter keeps its
  // meaning on the screen.
  void Press(const ScreenItem& item);
  // Presses the item drawn with that key; false when none has it.
  bool PressKey(char key);
  void Move(Direction direction);
  void Confirm();
  void Cancel();
  // Player 1's presses by name: "attack", "block", "special", and the directions.
  void PlayerPress(std::string_view input);
  // The same for player 2 (a second game controller), or player 1.
  void PlayerPress(int player, std::string_view input);
  // Presses handed to player 1 so far. The framework reads one press of a kind per fixed
  // step, so a host that gets several keys at once hands them over one frame apart.
  std::uint64_t PlayerPresses() const { return playerPresses_; }
  // Sets a slider's value as a pointer dragging it would.
  void SetSlider(const ScreenItem& item, float value);
  // The focus is on a field: printable keys type into it rather than press items.
  bool Typing() const;
  // Into the focused field: the characters typed, and the last one erased. False when the
  // focus is on no field.
  bool TypeText(std::string_view text);
  bool EraseText();

  // While an ad covers the game it takes every key: its actions' keys answer it, Enter
  // watches it, Esc closes it, and nothing under it is pressed.
  bool AdShown() const;
  void AnswerAd(ViewerAction action);
  // The viewer taps the banner on screen (its ad opens over the game).
  void TapBanner();

 private:
  void MoveFocus(int step);
  InputField* FocusedField() const;

  Engine& engine_;
  ScreenView& view_;
  std::shared_ptr<AdBackend> ads_;
  std::uint64_t playerPresses_ = 0;
};

}  // namespace ringside
