#pragma once

#include "platform/framework/FrameworkScreen.h"

namespace ringside {

// The framework's main menu. Its operations are bound to the menu's buttons; a game menu
// derives from it, adds its own buttons, and typically calls DefaultNavigationSystem
// (FrameworkScreen) from its DoFixedUpdate for keyboard and pad navigation.
class MainMenuScreen : public FrameworkScreen {
 public:
  static void Bind(TypeBuilder<MainMenuScreen>& b);

  // Story mode: player 1 human, player 2 computer, fighter selection.
  virtual void StartStoryMode();
  // The versus-mode screen (or player against player when there is none).
  virtual void StartVersusMode();
  virtual void StartTrainingMode();
  // Opens the network-game screen.
  virtual void StartNetworkGame();
  virtual void GoToOptionsScreen();
  virtual void GoToCreditsScreen();
  virtual void Quit();
};

}  // namespace ringside
