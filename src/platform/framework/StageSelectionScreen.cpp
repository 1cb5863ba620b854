/*
 * Lets the local player hover over the framework's stages and choose one. DoFixedUpdate turns
 * input into cursor moves, a confirm or a cancel; moves go through SetHoverIndex, which keeps the
 * index in range and refreshes the widgets, and a confirm goes through TrySelectStage to
 * OnStageSelectionAllowed. Leaving in either direction sets `closing` and schedules the next
 * screen after kTransitionDelay. While `closing` is set, moves, choices and cancels are ignored,
 * so a second press cannot schedule another transition.
 */
#include "platform/framework/StageSelectionScreen.h"

#include "platform/engine/Engine.h"
#include "platform/framework/FightFramework.h"

namespace ringside {

namespace {
// Without a framework the count is 0, which makes every index out of range and stops the cursor
// moves.
int StageCount() {
  FightFramework* fw = FightFramework::Instance();
  return fw ? static_cast<int>(fw->stages.size()) : 0;
}
}  // namespace

// TrySelectStage is overloaded, so each registration needs a cast to pick the member it means;
// both go under the same operation name.
void StageSelectionScreen::Bind(TypeBuilder<StageSelectionScreen>& b) {
  using Select0 = void (StageSelectionScreen::*)();
  using Select1 = void (StageSelectionScreen::*)(int);
  b.Base<FrameworkScreen>();
  b.Field("selectSound", &StageSelectionScreen::selectSound)
      .Field("cancelSound", &StageSelectionScreen::cancelSound)
      .Field("moveCursorSound", &StageSelectionScreen::moveCursorSound)
      .Field("stageName", &StageSelectionScreen::stageName)
      .Field("screenshot", &StageSelectionScreen::screenshot);
  b.Operation("GetHoverIndex", &StageSelectionScreen::GetHoverIndex)
      .Operation("SetHoverIndex", &StageSelectionScreen::SetHoverIndex)
      .Operation("OnStageSelectionAllowed", &StageSelectionScreen::OnStageSelectionAllowed)
      .Operation("GoToNextScreen", &StageSelectionScreen::GoToNextScreen)
      .Operation("GoToPreviousScreen", &StageSelectionScreen::GoToPreviousScreen)
      .Operation("TrySelectStage", static_cast<Select0>(&StageSelectionScreen::TrySelectStage))
      .Operation("TrySelectStage", static_cast<Select1>(&StageSelectionScreen::TrySelectStage))
      .Operation("MoveCursorLeft", &StageSelectionScreen::MoveCursorLeft)
      .Operation("MoveCursorRight", &StageSelectionScreen::MoveCursorRight);
}

void StageSelectionScreen::SetHoverIndex(int stageIndex) {
  engine().log().Info(std::to_string(stageIndex));
  if (closing) return;
  FightFramework* fw = framework();
  // A refused index leaves the hover index and both widgets as they were; the cursor moves rely on
  // this to tell whether anything changed.
  if (!fw || stageIndex < 0 || stageIndex >= StageCount()) return;
  stageHoverIndex = stageIndex;
  const StageRecord& stage = fw->stages[static_cast<std::size_t>(stageIndex)];
  if (stageName) stageName->SetText(stage.name);
  if (screenshot) {
    screenshot->picture = stage.screenshot;
    screenshot->caption = stage.name;
  }
}

// Takes the index as given and does not move the hover index, so the chosen stage can differ from
// the hovered one when a caller passes its own.
void StageSelectionScreen::OnStageSelectionAllowed(int stageIndex) {
  FightFramework* fw = framework();
  if (closing || !fw || stageIndex < 0 || stageIndex >= StageCount()) return;
  // In a network game the guest's stage is the host's, which comes with the battle's seed.
  if (fw->IsNetworkGuest()) return;
  fw->PlaySound(selectSound);
  fw->SetStage(&fw->stages[static_cast<std::size_t>(stageIndex)]);
  if (fw->GetCurrentGameMode() == GameMode::NetworkGame) fw->GetNetPlay().ChooseStage(stageIndex);
  GoToNextScreen();
}

void StageSelectionScreen::GoToNextScreen() {
  closing = true;
  // The callback captures nothing and looks the framework up when it runs, so it does not depend
  // on this screen still existing after the delay.
  DelaySynchronizedAction(
      [] {
        if (FightFramework* fw = framework()) fw->StartLoadingBattleScreen();
      },
      kTransitionDelay);
}

void StageSelectionScreen::GoToPreviousScreen() {
  if (closing) return;
  // Both machines are past the fighters: a network game goes on to its battle.
  if (FightFramework* fw = framework(); fw && fw->GetCurrentGameMode() == GameMode::NetworkGame)
    return;
  // Set only after the network check: a refused cancel must leave the screen open for a choice.
  closing = true;
  if (FightFramework* fw = framework()) fw->PlaySound(cancelSound);
  DelaySynchronizedAction(
      [] {
        if (FightFramework* fw = framework()) fw->StartCharacterSelectionScreen();
      },
      kTransitionDelay);
}

void StageSelectionScreen::TrySelectStage() { TrySelectStage(stageHoverIndex); }

void StageSelectionScreen::TrySelectStage(int stageIndex) { OnStageSelectionAllowed(stageIndex); }

void StageSelectionScreen::MoveCursorLeft() {
  const int count = StageCount();
  if (count <= 0 || closing) return;
  const int before = stageHoverIndex;
  // Adding count - 1 steps left without a negative operand, whose remainder would be negative in
  // C++. With 5 stages, index 0 gives (0 + 5 - 1) % 5 = 4, and index 3 gives 7 % 5 = 2.
  SetHoverIndex((stageHoverIndex + count - 1) % count);
  // With a single stage the cursor wraps onto itself, so no sound plays.
  if (stageHoverIndex != before)
    if (FightFramework* fw = framework()) fw->PlaySound(moveCursorSound);
}

void StageSelectionScreen::MoveCursorRight() {
  const int count = StageCount();
  if (count <= 0 || closing) return;
  const int before = stageHoverIndex;
  // Wraps past the end: with 5 stages, index 4 gives 5 % 5 = 0.
  SetHoverIndex((stageHoverIndex + 1) % count);
  if (stageHoverIndex != before)
    if (FightFramework* fw = framework()) fw->PlaySound(moveCursorSound);
}

void StageSelectionScreen::DoFixedUpdate() {
  FrameworkScreen::DoFixedUpdate();
  InputSource* input = LocalInput();
  if (!input || closing) return;
  // The guest of a network game watches the host choose.
  if (FightFramework* fw = framework(); fw && fw->IsNetworkGuest()) return;
  if (input->HorizontalAxisPressed()) {
    if (input->HorizontalAxisRaw() > 0)
      MoveCursorRight();
    else
      MoveCursorLeft();
  }
  // Runs after the move, so a direction and a confirm in the same step choose the newly hovered
  // stage. Confirm wins when cancel is pressed with it.
  if (input->ConfirmPressed())
    TrySelectStage();
  else if (input->CancelPressed())
    GoToPreviousScreen();
}

void StageSelectionScreen::OnShow() {
  FrameworkScreen::OnShow();
  // On the stage chosen last (a new stage after a battle starts from the one fought).
  const FightFramework* fw = framework();
  // A negative stage index means none is chosen and falls back to 0. With an empty stage list
  // SetHoverIndex refuses even 0, and the widgets keep their template content.
  SetHoverIndex(fw && fw->GetStageIndex() >= 0 ? fw->GetStageIndex() : 0);
}

RINGSIDE_REGISTER_COMPONENT(StageSelectionScreen)

}  // namespace ringside
