#pragma once

#include <string>
#include <vector>

#include "platform/framework/FrameworkScreen.h"

namespace ringside {

struct FighterRecord;

// The framework's fighter-selection screen: one hover index per player, the selection
// handler, and the way out to the next or previous screen. Once the closing flag is set
// (the screen has started leaving) hover changes and selections do nothing.
//
// A game version derives from it and typically overrides SetHoverIndex (to draw names,
// portraits and markers), OnCharacterSelectionAllowed (calling this base handler first),
// GoToNextScreen, OnShow and DoFixedUpdate. The base DoFixedUpdate does nothing unless
// `defaultInput` is set (the framework's own template sets it): then it moves player 1's
// cursor by one fighter per horizontal press, and confirm and cancel select and deselect.
class CharacterSelectionScreen : public FrameworkScreen {
 public:
  std::string selectSound;
  std::string cancelSound;
  bool defaultInput = false;

  static constexpr double kTransitionDelay = 0.8;  // seconds of synchronized time

  static void Bind(TypeBuilder<CharacterSelectionScreen>& b);

  // Virtual operations, in slot order.
  // Player 1 or 2; any other number throws std::invalid_argument.
  virtual int GetHoverIndex(int player) const;
  virtual std::vector<const FighterRecord*> GetSelectableCharacters() const;
  // Closing; after the delay the versus-mode screen (versus mode with one in the
  // registry), the network-game screen (network mode) or the main menu.
  virtual void GoToPreviousScreen();
  // The selection handler; a negative index deselects. Outside story mode, once player 1
  // has chosen and player 2 is computer-controlled, the framework picks player 2's fighter
  // (FightFramework::SelectComputerCharacter, its hover follows) and the screen goes on as
  // when two humans have chosen.
  virtual void OnCharacterSelectionAllowed(int characterIndex, int player);
  // Stores the index for player 1 or 2 when it is a selectable fighter.
  virtual void SetHoverIndex(int player, int characterIndex);
  // Closing; after the delay the level selection (story mode) or the stage selection.
  virtual void GoToNextScreen();

  // Selection through the handler: the local player's hovered fighter, or the given one.
  void TrySelectCharacter();
  void TrySelectCharacter(int characterIndex, int player);
  void TryDeselectCharacter();
  void TryDeselectCharacter(int player);
  // Closing, then the level selection with the default fade.
  void StartLevelSelection();

  void DoFixedUpdate() override;
  // Clears both players' fighters; player 1 hovers the first fighter, player 2 the last.
  void OnShow() override;

 protected:
  int hoverIndexPlayer1 = 0;
  int hoverIndexPlayer2 = 0;
};

}  // namespace ringside
