/*
 * Converts the framework's settings between their fields and integer entries in the preference
 * store. Switches are stored as 0 or 1, volumes in thousandths and enums by number. Loading offers
 * the field's present value as the fallback for its key, and turns a number outside a setting's
 * range into a legal one.
 */
#include "platform/framework/FrameworkSettings.h"

#include <algorithm>
#include <cmath>

#include "platform/prefs/PrefStore.h"

namespace ringside {

namespace {
int VolumeToInt(float volume) {
  // Clamping comes before scaling, so 1.5 is stored as 1000; 0.755 becomes 755 and reads back as
  // 0.755.
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * 1000.0f));
}
float VolumeFromInt(int stored) { return std::clamp(stored, 0, 1000) / 1000.0f; }
}  // namespace

void FrameworkSettings::Load(const PrefStore& store) {
  music = store.GetInt(kMusicKey, music ? 1 : 0) != 0;
  musicVolume = VolumeFromInt(store.GetInt(kMusicVolumeKey, VolumeToInt(musicVolume)));
  soundFX = store.GetInt(kSoundFXKey, soundFX ? 1 : 0) != 0;
  soundFXVolume = VolumeFromInt(store.GetInt(kSoundFXVolumeKey, VolumeToInt(soundFXVolume)));
  // Clamped as an integer before the cast, so a stored number past Impossible becomes Impossible
  // and a negative one becomes 0.
  difficulty = static_cast<DifficultyLevel>(
      std::clamp(store.GetInt(kDifficultyKey, static_cast<int>(difficulty)), 0,
                 static_cast<int>(DifficultyLevel::Impossible)));
  // Just 1 selects FuzzyAI; another number, 7 for example, gives RandomAI.
  aiEngine = store.GetInt(kAIEngineKey, static_cast<int>(aiEngine)) == 1 ? AIEngine::FuzzyAI
                                                                         : AIEngine::RandomAI;
  debugMode = store.GetInt(kDebugModeKey, debugMode ? 1 : 0) != 0;
  inputManager = store.GetInt(kInputManagerKey, static_cast<int>(inputManager)) == 1
                     ? InputManagerType::Alternative
                     : InputManagerType::Default;
}

void FrameworkSettings::Save(PrefStore& store) const {
  PrefStore::WriteGroup group(store);  // one commit for the whole settings screen
  store.SetInt(kMusicKey, music ? 1 : 0);
  store.SetInt(kMusicVolumeKey, VolumeToInt(musicVolume));
  store.SetInt(kSoundFXKey, soundFX ? 1 : 0);
  store.SetInt(kSoundFXVolumeKey, VolumeToInt(soundFXVolume));
  store.SetInt(kDifficultyKey, static_cast<int>(difficulty));
  store.SetInt(kAIEngineKey, static_cast<int>(aiEngine));
  store.SetInt(kDebugModeKey, debugMode ? 1 : 0);
  store.SetInt(kInputManagerKey, static_cast<int>(inputManager));
}

}  // namespace ringside
