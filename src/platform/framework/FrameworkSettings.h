#pragma once

#include <string_view>

#include "platform/framework/DifficultySetting.h"

namespace ringside {

class PrefStore;

// The framework's own settings, the ones the options screen changes. They are kept in the
// preference store under the framework's own keys (never the game's), so they survive a
// restart; volumes are stored in thousandths.
struct FrameworkSettings {
  bool music = true;
  float musicVolume = 1.0f;
  bool soundFX = true;
  float soundFXVolume = 1.0f;
  DifficultyLevel difficulty = DifficultyLevel::Normal;
  AIEngine aiEngine = AIEngine::RandomAI;
  bool debugMode = false;
  InputManagerType inputManager = InputManagerType::Default;

  static constexpr std::string_view kMusicKey = "Framework.Music";
  static constexpr std::string_view kMusicVolumeKey = "Framework.MusicVolume";
  static constexpr std::string_view kSoundFXKey = "Framework.SoundFX";
  static constexpr std::string_view kSoundFXVolumeKey = "Framework.SoundFXVolume";
  static constexpr std::string_view kDifficultyKey = "Framework.Difficulty";
  static constexpr std::string_view kAIEngineKey = "Framework.AIEngine";
  static constexpr std::string_view kDebugModeKey = "Framework.DebugMode";
  static constexpr std::string_view kInputManagerKey = "Framework.InputManager";

  // Stored values replace these ones; absent keys keep them. Out-of-range values are
  // clamped into range.
  void Load(const PrefStore& store);
  void Save(PrefStore& store) const;
};

}  // namespace ringside
