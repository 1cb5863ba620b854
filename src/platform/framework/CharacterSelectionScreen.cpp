/*
 * Lets the players hover over, choose and drop fighters, then leaves for the next or previous
 * screen. Input read in DoFixedUpdate and calls to TrySelectCharacter or TryDeselectCharacter meet
 * in OnCharacterSelectionAllowed, where a negative index means a deselection. The chosen fighters
 * are held by FightFramework, while this screen keeps the hover indices. Leaving sets the closing
 * flag at once and changes the screen after a delay, so the choice stays fixed during the wait.
 */
#include "platform/framework/CharacterSelectionScreen.h"

#include <stdexcept>

#include "platform/framework/FightFramework.h"

namespace ringside {

// TrySelectCharacter and TryDeselectCharacter are overloaded, so a cast to one of these pointer
// types picks the version that each registration means.
void CharacterSelectionScreen::Bind(TypeBuilder<CharacterSelectionScreen>& b) {
  using Select0 = void (CharacterSelectionScreen::*)();
  using Select2 = void (CharacterSelectionScreen::*)(int, int);
  using Deselect1 = void (CharacterSelectionScreen::*)(int);
  b.Base<FrameworkScreen>();
  b.Field("selectSound", &CharacterSelectionScreen::selectSound)
      .Field("cancelSound", &CharacterSelectionScreen::cancelSound)
      .Field("defaultInput", &CharacterSelectionScreen::defaultInput);
  b.Operation("GetHoverIndex", &CharacterSelectionScreen::GetHoverIndex)
      .Operation("GoToPreviousScreen", &CharacterSelectionScreen::GoToPreviousScreen)
      .Operation("OnCharacterSelectionAllowed",
                 &CharacterSelectionScreen::OnCharacterSelectionAllowed)
      .Operation("SetHoverIndex", &CharacterSelectionScreen::SetHoverIndex)
      .Operation("GoToNextScreen", &CharacterSelectionScreen::GoToNextScreen)
      .Operation("TrySelectCharacter",
                 static_cast<Select0>(&CharacterSelectionScreen::TrySelectCharacter))
      .Operation("TrySelectCharacter",
                 static_cast<Select2>(&CharacterSelectionScreen::TrySelectCharacter))
      .Operation("TryDeselectCharacter",
                 static_cast<Select0>(&CharacterSelectionScreen::TryDeselectCharacter))
      .Operation("TryDeselectCharacter",
                 static_cast<Deselect1>(&CharacterSelectionScreen::TryDeselectCharacter))
      .Operation("StartLevelSelection", &CharacterSelectionScreen::StartLevelSelection);
}

int CharacterSelectionScreen::GetHoverIndex(int player) const {
  if (player == 1) return hoverIndexPlayer1;
  if (player == 2) return hoverIndexPlayer2;
  throw std::invalid_argument("GetHoverIndex: player must be 1 or 2, got " +
                              std::to_string(player));
}

std::vector<const FighterRecord*> CharacterSelectionScreen::GetSelectableCharacters() const {
  FightFramework* fw = framework();
  // Without a framework the list is empty, so callers find every index out of range.
  return fw ? fw->GetSelectableCharacters() : std::vector<const FighterRecord*>{};
}

void CharacterSelectionScreen::GoToPreviousScreen() {
  closing = true;
  DelaySynchronizedAction(
      [] {
        // The framework is looked up when the action runs, 0.8 s of synchronized time later, so
        // one that is gone by then is skipped.
        if (FightFramework* fw = framework()) fw->StartScreenBeforeSelection();
      },
      kTransitionDelay);
}

void CharacterSelectionScreen::OnCharacterSelectionAllowed(int characterIndex, int player) {
  FightFramework* fw = framework();
  if (closing || !fw) return;
  if (characterIndex < 0) {
    // Cancel leaves the screen only while neither side has a fighter. If player 1 has chosen and
    // player 2 cancels without a choice, nothing happens.
    if (!fw->GetPlayer1Character() && !fw->GetPlayer2Character()) {
      GoToPreviousScreen();
    } else if ((player == 1 || player == 2) && fw->GetPlayerCharacter(player)) {
      fw->PlaySound(cancelSound);
      fw->SetPlayer(player, nullptr);
    }
    return;
  }
  std::vector<const FighterRecord*> selectable = GetSelectableCharacters();
  if (characterIndex >= static_cast<int>(selectable.size())) return;
  // A player who has a fighter must drop it before choosing another, so a repeated confirm changes
  // nothing.
  if ((player != 1 && player != 2) || fw->GetPlayerCharacter(player)) return;
  const FighterRecord* fighter = selectable[static_cast<std::size_t>(characterIndex)];
  SetHoverIndex(player, characterIndex);
  fw->PlaySound(selectSound);
  fw->PlaySound(fighter->selectionSound);
  // Stored before the checks below, which read the selection back from the framework. Story mode
  // goes on with player 1's fighter alone; the other modes need both.
  fw->SetPlayer(player, fighter);
  // A computer player 2 presses nothing: once player 1 has chosen, the framework picks.
  if (fw->GetPlayer1Character() && !fw->GetPlayer2Character() &&
      fw->GetCurrentGameMode() != GameMode::StoryMode && fw->IsCPU(2)) {
    // A negative result means that no fighter was picked, and player 2's hover stays where it was.
    if (const int pick = fw->SelectComputerCharacter(2); pick >= 0) SetHoverIndex(2, pick);
  }
  // The guest of a network game goes on when the host says both have chosen.
  if (fw->GetPlayer1Character() &&
      (fw->GetPlayer2Character() || fw->GetCurrentGameMode() == GameMode::StoryMode) &&
      !fw->IsNetworkGuest())
    GoToNextScreen();
}

void CharacterSelectionScreen::SetHoverIndex(int player, int characterIndex) {
  if (closing) return;
  if (characterIndex < 0 || characterIndex >= static_cast<int>(GetSelectableCharacters().size()))
    return;
  if (player == 1) hoverIndexPlayer1 = characterIndex;
  if (player == 2) hoverIndexPlayer2 = characterIndex;
}

void CharacterSelectionScreen::GoToNextScreen() {
  closing = true;
  FightFramework* fw = framework();
  if (!fw) return;
  if (fw->GetCurrentGameMode() == GameMode::StoryMode) {
    DelaySynchronizedAction([this] { StartLevelSelection(); }, kTransitionDelay);
  } else {
    DelaySynchronizedAction(
        [this] {
          closing = true;
          if (FightFramework* live = framework()) live->StartStageSelectionScreen();
        },
        kTransitionDelay);
  }
}

void CharacterSelectionScreen::TrySelectCharacter() {
  FightFramework* fw = framework();
  // Any local player number other than 2 counts as player 1.
  const int player = fw && fw->GetLocalPlayer() == 2 ? 2 : 1;
  TrySelectCharacter(GetHoverIndex(player), player);
}

void CharacterSelectionScreen::TrySelectCharacter(int characterIndex, int player) {
  OnCharacterSelectionAllowed(characterIndex, player);
}

void CharacterSelectionScreen::TryDeselectCharacter() {
  FightFramework* fw = framework();
  TryDeselectCharacter(fw && fw->GetLocalPlayer() == 2 ? 2 : 1);
}

void CharacterSelectionScreen::TryDeselectCharacter(int player) {
  OnCharacterSelectionAllowed(-1, player);
}

void CharacterSelectionScreen::StartLevelSelection() {
  closing = true;
  if (FightFramework* fw = framework()) fw->StartLevelSelectionScreen();
}

void CharacterSelectionScreen::DoFixedUpdate() {
  FrameworkScreen::DoFixedUpdate();
  if (!defaultInput) return;
  InputSource* input = LocalInput();
  FightFramework* fw = framework();
  if (!input || !fw) return;
  const int player = fw->GetLocalPlayer() == 2 ? 2 : 1;
  if (input->HorizontalAxisPressed()) {
    const int count = static_cast<int>(GetSelectableCharacters().size());
    // An empty list would make the remainder below a division by zero.
    if (count > 0) {
      // A step to the left is count - 1, which keeps the sum from going negative before the
      // remainder wraps it: with 5 fighters, left from 0 gives (0 + 4) % 5 = 4, and right from 4
      // gives (4 + 1) % 5 = 0.
      const int step = input->HorizontalAxisRaw() > 0 ? 1 : count - 1;
      SetHoverIndex(player, (GetHoverIndex(player) + step) % count);
    }
  }
  // Confirm wins when both are pressed in one step, and it takes the hover as just moved above.
  if (input->ConfirmPressed())
    TrySelectCharacter();
  else if (input->CancelPressed())
    TryDeselectCharacter();
}

void CharacterSelectionScreen::OnShow() {
  FrameworkScreen::OnShow();
  if (FightFramework* fw = framework()) {
    // Fighters left from an earlier visit go first, because the selection handler refuses a player
    // who still has one.
    fw->SetPlayer1(nullptr);
    fw->SetPlayer2(nullptr);
  }
  SetHoverIndex(1, 0);
  // With 5 fighters this is index 4; with none it is -1, which SetHoverIndex ignores.
  SetHoverIndex(2, static_cast<int>(GetSelectableCharacters().size()) - 1);
}

RINGSIDE_REGISTER_COMPONENT(CharacterSelectionScreen)

}  // namespace ringside
