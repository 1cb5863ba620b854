/*
 * Passes the options screen's changes to the framework. The screen keeps no copy of a setting: the
 * music and sound toggles read the framework's present value and send back its opposite, and a
 * difficulty is looked up in the framework's own list. With no live framework, the operations do
 * nothing.
 */
#include "platform/framework/OptionsScreen.h"

#include "platform/framework/FightFramework.h"

namespace ringside {

void OptionsScreen::Bind(TypeBuilder<OptionsScreen>& b) {
  b.Base<FrameworkScreen>();
  b.Operation("SetMusic", &OptionsScreen::SetMusic)
      .Operation("ToggleMusic", &OptionsScreen::ToggleMusic)
      .Operation("SetMusicVolume", &OptionsScreen::SetMusicVolume)
      .Operation("SetSoundFX", &OptionsScreen::SetSoundFX)
      .Operation("ToggleSoundFX", &OptionsScreen::ToggleSoundFX)
      .Operation("SetSoundFXVolume", &OptionsScreen::SetSoundFXVolume)
      .Operation("SetDifficulty", &OptionsScreen::SetDifficulty)
      .Operation("ToggleAIEngine", &OptionsScreen::ToggleAIEngine)
      .Operation("SetDebugMode", &OptionsScreen::SetDebugMode)
      .Operation("GoToMainMenuScreen", &OptionsScreen::GoToMainMenuScreen)
      .Operation("GoToCustomControlsScreen", &OptionsScreen::GoToCustomControlsScreen);
}

void OptionsScreen::SetMusic(bool on) {
  if (FightFramework* fw = framework()) fw->SetMusic(on);
}

void OptionsScreen::ToggleMusic() {
  if (FightFramework* fw = framework()) fw->SetMusic(!fw->GetMusic());
}

// The volume is passed on as given, on the 0 to 1 scale that FrameworkSettings stores in
// thousandths.
void OptionsScreen::SetMusicVolume(float volume) {
  if (FightFramework* fw = framework()) fw->SetMusicVolume(volume);
}

void OptionsScreen::SetSoundFX(bool on) {
  if (FightFramework* fw = framework()) fw->SetSoundFX(on);
}

void OptionsScreen::ToggleSoundFX() {
  if (FightFramework* fw = framework()) fw->SetSoundFX(!fw->GetSoundFX());
}

void OptionsScreen::SetSoundFXVolume(float volume) {
  if (FightFramework* fw = framework()) fw->SetSoundFXVolume(volume);
}

void OptionsScreen::SetDifficulty(int position) {
  FightFramework* fw = framework();
  if (!fw) return;
  const auto& list = fw->GetDifficultySettings();
  // With four entries, positions 0 to 3 pass, while -1 and 4 change nothing. The negative test
  // must come before the cast below, which would turn -1 into a huge index.
  if (position < 0 || position >= static_cast<int>(list.size())) return;
  // The position is an index into the list, not a DifficultyLevel number, so reordering the list
  // changes what a bound control selects.
  fw->SetAIDifficulty(list[static_cast<std::size_t>(position)]);
}

// The framework does the flipping here, so no present value is read first.
void OptionsScreen::ToggleAIEngine() {
  if (FightFramework* fw = framework()) fw->ToggleAIEngine();
}

void OptionsScreen::SetDebugMode(bool on) {
  if (FightFramework* fw = framework()) fw->SetDebugMode(on);
}

void OptionsScreen::GoToMainMenuScreen() {
  if (FightFramework* fw = framework()) fw->StartMainMenuScreen();
}

void OptionsScreen::GoToCustomControlsScreen() {
  if (FightFramework* fw = framework()) fw->StartCustomControlsScreen();
}

RINGSIDE_REGISTER_COMPONENT(OptionsScreen)

}  // namespace ringside
