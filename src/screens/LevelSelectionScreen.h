#pragma once

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/widgets/Text.h"
#include "platform/framework/FrameworkScreen.h"

namespace ringside {

// The game's own screen between the fighter selection and the story battles: one button
// per level (its second child is the lock marker), a row of display objects to browse, the
// stage the story battles are fought on, and direct ways to other screens.
//
// Level k shows without its marker when k < levelUnlockIndex and accepts a press when
// k <= levelUnlockIndex; levelUnlockIndex is "LevelLock" as it was when this copy first
// became active. The buttons of refused levels are marked locked, and a press on one shows
// `LockedMessage` for a moment. The screen leaves once: after a level press or a direct
// transition, further presses and transitions do nothing.
//
// A stage press stores its position under "stagenumber"; the stored choice (kept from one
// start to the next) is the stage of every battle of the story run this screen opens, and
// `ChosenStage` names it. With nothing stored, the story run draws each battle's stage.
class LevelSelectionScreen : public FrameworkScreen {
 public:
  // ---- scene fields ----
  std::vector<Ref<GameObject>> LevelsArray;
  int levelUnlockIndex = 0;
  int vehiclenum = 0;
  std::vector<Ref<GameObject>> VehicleArray;
  Ref<Text> LockedMessage;  // hidden in the scene; says why a locked level did not open
  Ref<Text> ChosenStage;    // the chosen stage; kept as the scene set it while none is
  std::string chosenStageText = "%stage%";  // %stage% is the chosen stage's name

  static constexpr double kTransitionDelay = 0.8;  // seconds of synchronized time
  static constexpr double kLockedMessageSeconds = 2.0;

  static void Bind(TypeBuilder<LevelSelectionScreen>& b);

  void Start() override;

  // Virtual operations, in slot order.
  // After the delay: story mode's opening in story mode, else the stage selection.
  virtual void GoToNextScreen();
  // After the delay: the versus-mode screen (versus mode with one in the registry), the
  // network-game screen (network mode) or the main menu.
  virtual void GoToPreviousScreen();

  // ---- bound to the screen's controls ----
  void LevelSelected(int index);
  void NextVehicle();
  void PreviousVehicle();
  void stageno(int sn);
  void GoToMainMenuScreen();
  void GoToNetworkGameScreen();
  void GoToStageSelectionScreen();
  void GoToVersusModeScreen();
  void StartStoryMode();
  void StartLevelSelection();

  Routine LockedMessageTime();

 private:
  void ShowVehicle(int position, bool show);
  // The stored stage choice (-1 for none) for the story run and its label.
  int StoredStage() const;
  void ShowChosenStage(int stage);
  void ChooseStoryStage();
  // Sets the closing state; false when the screen is already leaving.
  bool BeginClosing();
};

}  // namespace ringside
