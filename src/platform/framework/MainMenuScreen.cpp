/*
 * Gives the main menu's buttons their operations, each a hand-over to the framework. The screen
 * keeps no state of its own and leaves modes and players to the framework. The framework is looked
 * up at each call, and an operation does nothing when there is none.
 */
#include "platform/framework/MainMenuScreen.h"

#include "platform/framework/FightFramework.h"

namespace ringside {

void MainMenuScreen::Bind(TypeBuilder<MainMenuScreen>& b) {
  b.Base<FrameworkScreen>();
  // Bindings refer to operations by these strings, so a rename here must be matched there. The
  // methods are virtual, so a derived menu's override runs under the same name.
  b.Operation("StartStoryMode", &MainMenuScreen::StartStoryMode)
      .Operation("StartVersusMode", &MainMenuScreen::StartVersusMode)
      .Operation("StartTrainingMode", &MainMenuScreen::StartTrainingMode)
      .Operation("StartNetworkGame", &MainMenuScreen::StartNetworkGame)
      .Operation("GoToOptionsScreen", &MainMenuScreen::GoToOptionsScreen)
      .Operation("GoToCreditsScreen", &MainMenuScreen::GoToCreditsScreen)
      .Operation("Quit", &MainMenuScreen::Quit);
}

void MainMenuScreen::StartStoryMode() {
  if (FightFramework* fw = framework()) fw->StartStoryMode();
}

void MainMenuScreen::StartVersusMode() {
  if (FightFramework* fw = framework()) fw->StartVersusMode();
}

void MainMenuScreen::StartTrainingMode() {
  if (FightFramework* fw = framework()) fw->StartTrainingMode();
}

// Opens the screen where the player picks hosting or joining; no game starts yet.
void MainMenuScreen::StartNetworkGame() {
  if (FightFramework* fw = framework()) fw->StartNetworkGameScreen();
}

void MainMenuScreen::GoToOptionsScreen() {
  if (FightFramework* fw = framework()) fw->StartOptionsScreen();
}

void MainMenuScreen::GoToCreditsScreen() {
  if (FightFramework* fw = framework()) fw->StartCreditsScreen();
}

void MainMenuScreen::Quit() {
  if (FightFramework* fw = framework()) fw->Quit();
}

RINGSIDE_REGISTER_COMPONENT(MainMenuScreen)

}  // namespace ringside
