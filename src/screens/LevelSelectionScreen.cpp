/*
 * Lets the player pick an unlocked level, a vehicle and a stage, then leaves for the next screen.
 * Start reads the stored progress and sets up the level buttons; LevelSelected checks a press
 * against the same progress, stores the level and calls GoToNextScreen. That goes to the story
 * opening in story mode and to the stage selection otherwise. The ways out share the closing flag
 * through BeginClosing, so the first one taken shuts out the others.
 */
#include "screens/LevelSelectionScreen.h"

#include <string>

#include "platform/engine/EngineAll.h"
#include "platform/framework/FightFramework.h"
#include "progress/StoredKeys.h"

namespace ringside {

void LevelSelectionScreen::Bind(TypeBuilder<LevelSelectionScreen>& b) {
  b.Base<FrameworkScreen>();
  b.Field("LevelsArray", &LevelSelectionScreen::LevelsArray)
      .Field("levelUnlockIndex", &LevelSelectionScreen::levelUnlockIndex)
      .Field("vehiclenum", &LevelSelectionScreen::vehiclenum)
      .Field("VehicleArray", &LevelSelectionScreen::VehicleArray)
      .Field("LockedMessage", &LevelSelectionScreen::LockedMessage)
      .Field("ChosenStage", &LevelSelectionScreen::ChosenStage)
      .Field("chosenStageText", &LevelSelectionScreen::chosenStageText);
  b.Operation("GoToNextScreen", &LevelSelectionScreen::GoToNextScreen)
      .Operation("GoToPreviousScreen", &LevelSelectionScreen::GoToPreviousScreen)
      .Operation("LevelSelected", &LevelSelectionScreen::LevelSelected)
      .Operation("NextVehicle", &LevelSelectionScreen::NextVehicle)
      .Operation("PreviousVehicle", &LevelSelectionScreen::PreviousVehicle)
      .Operation("stageno", &LevelSelectionScreen::stageno)
      .Operation("GoToMainMenuScreen", &LevelSelectionScreen::GoToMainMenuScreen)
      .Operation("GoToNetworkGameScreen", &LevelSelectionScreen::GoToNetworkGameScreen)
      .Operation("GoToStageSelectionScreen", &LevelSelectionScreen::GoToStageSelectionScreen)
      .Operation("GoToVersusModeScreen", &LevelSelectionScreen::GoToVersusModeScreen)
      .Operation("StartStoryMode", &LevelSelectionScreen::StartStoryMode)
      .Operation("StartLevelSelection", &LevelSelectionScreen::StartLevelSelection);
}

void LevelSelectionScreen::Start() {
  // The stored progress replaces whatever value the scene gave this field, and LevelSelected
  // relies on it later, so it has to be read before any level is pressed.
  levelUnlockIndex = keys::LevelLock.Get();
  engine().log().Info("levelunlock" + std::to_string(levelUnlockIndex));
  for (std::size_t k = 0; k < LevelsArray.size(); ++k) {
    if (GameObject* level = LevelsArray[k].Get())
      if (auto* button = level->GetComponent<Button>())
        button->locked = static_cast<long long>(k) > levelUnlockIndex;
    if (static_cast<long long>(k) >= levelUnlockIndex) continue;
    // The line names the unlock index, not the level: that is what the log has always said.
    engine().log().Info("level index to unlock" + std::to_string(levelUnlockIndex));
    GameObject* level = LevelsArray[k].Get();
    if (!level) continue;
    if (GameObject* lockMarker = level->Child(1)) lockMarker->SetActive(false);
  }
  // Restores the label for a stage chosen on an earlier visit; with none stored the label keeps
  // its scene text.
  ShowChosenStage(StoredStage());
}

void LevelSelectionScreen::LevelSelected(int index) {
  // Once the screen is leaving, a second press would start a second transition and
  // change the level that the first one is about to play.
  if (closing) return;
  // A level equal to the unlock index is still allowed. A refused press stores nothing and does
  // not leave the screen; without a message widget it passes silently.
  if (index > levelUnlockIndex) {
    if (Text* message = LockedMessage.Get()) {
      message->gameObject().SetActive(true);
      StartRoutine(LockedMessageTime());
    }
    return;
  }
  // Stored before the transition starts, so the choice is in place by the time another screen
  // opens.
  keys::SelectedLevel.Set(index);
  engine().log().Info("LevelSelected from LevelSelection" + std::to_string(index));
  GoToNextScreen();
}

Routine LevelSelectionScreen::LockedMessageTime() {
  WaitForSeconds wait{kLockedMessageSeconds};
  co_await wait;
  // The widget is looked up again after the wait instead of being held across it, since it may
  // have gone in the meantime.
  if (Text* message = LockedMessage.Get()) message->gameObject().SetActive(false);
}

// Claims the screen's single exit: the first caller gets true, later ones false. A caller that
// gets false must not start a transition.
bool LevelSelectionScreen::BeginClosing() {
  if (closing) return false;
  closing = true;
  return true;
}

void LevelSelectionScreen::GoToNextScreen() {
  FightFramework* fw = framework();
  // The framework is tested first, so a call without one does not use up the single exit.
  if (!fw || !BeginClosing()) return;
  if (fw->GetCurrentGameMode() == GameMode::StoryMode) {
    // The stage is handed over now, before the delay, so it is already set when the story opening
    // starts.
    ChooseStoryStage();
    DelaySynchronizedAction(
        [] {
          // The action captures nothing and asks for the framework afresh, so it does not depend
          // on this screen still existing when the delay ends.
          if (FightFramework* live = framework()) live->StartStoryModeOpening();
        },
        kTransitionDelay);
  } else {
    DelaySynchronizedAction(
        [] {
          if (FightFramework* live = framework()) live->StartStageSelectionScreen();
        },
        kTransitionDelay);
  }
}

void LevelSelectionScreen::GoToPreviousScreen() {
  if (!BeginClosing()) return;
  DelaySynchronizedAction(
      [] {
        if (FightFramework* fw = framework()) fw->StartScreenBeforeSelection();
      },
      kTransitionDelay);
}

void LevelSelectionScreen::NextVehicle() {
  // Stops at the last vehicle without wrapping: with three, position 2 stays put. An empty row
  // returns here too, and the wide signed type keeps the addition and the comparison from going
  // wrong.
  if (static_cast<long long>(vehiclenum) + 1 >= static_cast<long long>(VehicleArray.size())) return;
  ShowVehicle(vehiclenum, false);
  ShowVehicle(vehiclenum + 1, true);
  ++vehiclenum;
  engine().log().Info("vehicnume" + std::to_string(vehiclenum));
}

void LevelSelectionScreen::PreviousVehicle() {
  // Stops at the first vehicle. If the position starts beyond the row, say 4 with three vehicles,
  // the first step shows nothing and the second shows vehicle 2.
  if (vehiclenum < 1) return;
  ShowVehicle(vehiclenum, false);
  ShowVehicle(vehiclenum - 1, true);
  --vehiclenum;
  engine().log().Info("vehicnume" + std::to_string(vehiclenum));
}

void LevelSelectionScreen::ShowVehicle(int position, bool show) {
  // A scene value of vehiclenum beyond the row leaves nothing to hide.
  if (position < 0 || static_cast<std::size_t>(position) >= VehicleArray.size()) return;
  if (GameObject* vehicle = VehicleArray[static_cast<std::size_t>(position)].Get())
    vehicle->SetActive(show);
}

void LevelSelectionScreen::stageno(int sn) {
  // The number is stored as given; the range test in ShowChosenStage only decides whether the
  // label changes.
  keys::stagenumber.Set(sn);
  ShowChosenStage(sn);
}

int LevelSelectionScreen::StoredStage() const {
  // Stage 0 is a real choice, so a missing key is reported as -1, which ShowChosenStage ignores.
  return keys::stagenumber.Has() ? keys::stagenumber.Get() : -1;
}

void LevelSelectionScreen::ShowChosenStage(int stage) {
  FightFramework* fw = framework();
  Text* label = ChosenStage.Get();
  if (!fw || !label || stage < 0 || stage >= static_cast<int>(fw->stages.size())) return;
  // Works on a copy so the pattern survives for the next choice. The first "%stage%", 7 characters
  // long, gives way to the stage's name: "Stage: %stage%" with a stage named Gym reads "Stage:
  // Gym". A pattern without the mark is shown unchanged.
  std::string text = chosenStageText;
  if (auto at = text.find("%stage%"); at != std::string::npos)
    text.replace(at, 7, fw->stages[static_cast<std::size_t>(stage)].name);
  label->SetText(text);
}

// The framework draws a stage per battle unless told the one the player chose.
void LevelSelectionScreen::ChooseStoryStage() {
  if (FightFramework* fw = framework()) fw->SetStoryModeStage(StoredStage());
}

// The direct transitions leave at once, and only as the screen's one way out.
void LevelSelectionScreen::GoToMainMenuScreen() {
  if (FightFramework* fw = framework(); fw && BeginClosing()) fw->StartMainMenuScreen();
}

void LevelSelectionScreen::GoToNetworkGameScreen() {
  if (FightFramework* fw = framework(); fw && BeginClosing()) fw->StartNetworkGameScreen();
}

void LevelSelectionScreen::GoToStageSelectionScreen() {
  if (FightFramework* fw = framework(); fw && BeginClosing()) fw->StartStageSelectionScreen();
}

void LevelSelectionScreen::GoToVersusModeScreen() {
  if (FightFramework* fw = framework(); fw && BeginClosing()) fw->StartVersusModeScreen();
}

void LevelSelectionScreen::StartStoryMode() {
  if (FightFramework* fw = framework(); fw && BeginClosing()) {
    // Must come before the opening starts, as in GoToNextScreen, so both routes into the story use
    // the stored stage.
    ChooseStoryStage();
    fw->StartStoryModeOpening();
  }
}

void LevelSelectionScreen::StartLevelSelection() {
  if (FightFramework* fw = framework(); fw && BeginClosing()) {
    fw->StartLevelSelectionScreen();
    engine().log().Info("helo g");
  }
}

RINGSIDE_REGISTER_COMPONENT(LevelSelectionScreen)

}  // namespace ringside
