#pragma once

#include <vector>

#include "platform/framework/DifficultySetting.h"
#include "platform/framework/FrameworkSettings.h"

namespace ringside {

class Component;

// The framework's own settings (those the options screen changes), loaded from the
// engine's preference store and written back at every change, under the framework's own
// keys. Without a store they live for the run only.
class FrameworkPreferences {
 public:
  // `difficulties` is the list the difficulty slider walks (the game scene's).
  FrameworkPreferences(const Component& owner, const std::vector<DifficultySetting>& difficulties)
      : owner_(owner), difficulties_(difficulties) {}

  void Load();
  const FrameworkSettings& settings() const { return settings_; }

  // True when music was switched (on from off, or off from on).
  bool SetMusic(bool on);
  void SetMusicVolume(float volume);  // clamped to 0..1
  void SetSoundFX(bool on);
  void SetSoundFXVolume(float volume);  // clamped to 0..1
  // Position of the selected difficulty in the list, -1 when it is not in it.
  int GetDifficultyIndex() const;
  void SetAIDifficulty(DifficultyLevel level);
  void SetAIEngine(AIEngine engine);
  void ToggleAIEngine();
  void SetDebugMode(bool on);
  void SetInputManager(InputManagerType type);

 private:
  void Save();

  const Component& owner_;
  const std::vector<DifficultySetting>& difficulties_;
  FrameworkSettings settings_;
};

}  // namespace ringside
