#pragma once

#include "platform/framework/FrameworkScreen.h"

namespace ringside {

// The framework's options screen: every setting goes to the framework, which keeps it
// under its own preference keys. A game options screen derives from it, fills its
// controls in OnShow from the framework's settings and calls these operations from the
// controls' change handlers.
class OptionsScreen : public FrameworkScreen {
 public:
  static void Bind(TypeBuilder<OptionsScreen>& b);

  virtual void SetMusic(bool on);
  virtual void ToggleMusic();
  virtual void SetMusicVolume(float volume);
  virtual void SetSoundFX(bool on);
  virtual void ToggleSoundFX();
  virtual void SetSoundFXVolume(float volume);
  // Position in the framework's difficulty list; outside the list nothing changes.
  virtual void SetDifficulty(int position);
  virtual void ToggleAIEngine();
  virtual void SetDebugMode(bool on);
  // Opens the main menu with the default fade.
  virtual void GoToMainMenuScreen();
  // Opens the framework's controls screen.
  virtual void GoToCustomControlsScreen();
};

}  // namespace ringside
