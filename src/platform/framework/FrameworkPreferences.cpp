/*
 * Keeps the framework's settings in memory and writes the whole set to the engine's preference
 * store from each setter. The store is looked up anew at each load and save; when there is none,
 * both do nothing and the values in memory stand.
 */
#include "platform/framework/FrameworkPreferences.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/prefs/PrefStore.h"

namespace ringside {

void FrameworkPreferences::Load() {
  if (auto* store = owner_.engine().services().Get<PrefStore>()) settings_.Load(*store);
}

void FrameworkPreferences::Save() {
  if (auto* store = owner_.engine().services().Get<PrefStore>()) settings_.Save(*store);
}

// An unchanged value returns false before the save, so the caller can tell a real switch from a
// repeated one.
bool FrameworkPreferences::SetMusic(bool on) {
  if (settings_.music == on) return false;
  settings_.music = on;
  Save();
  return true;
}

void FrameworkPreferences::SetMusicVolume(float volume) {
  settings_.musicVolume = std::clamp(volume, 0.0f, 1.0f);
  Save();
}

void FrameworkPreferences::SetSoundFX(bool on) {
  settings_.soundFX = on;
  Save();
}

void FrameworkPreferences::SetSoundFXVolume(float volume) {
  settings_.soundFXVolume = std::clamp(volume, 0.0f, 1.0f);
  Save();
}

// The first entry with the selected level wins if the list repeats it.
int FrameworkPreferences::GetDifficultyIndex() const {
  for (std::size_t i = 0; i < difficulties_.size(); ++i)
    if (difficulties_[i].difficultyLevel == settings_.difficulty) return static_cast<int>(i);
  return -1;
}

void FrameworkPreferences::SetAIDifficulty(DifficultyLevel level) {
  settings_.difficulty = level;
  Save();
}

void FrameworkPreferences::SetAIEngine(AIEngine engine) {
  settings_.aiEngine = engine;
  Save();
}

void FrameworkPreferences::ToggleAIEngine() {
  // Any engine other than RandomAI toggles to RandomAI. Going through SetAIEngine also saves the
  // choice.
  SetAIEngine(settings_.aiEngine == AIEngine::RandomAI ? AIEngine::FuzzyAI : AIEngine::RandomAI);
}

void FrameworkPreferences::SetDebugMode(bool on) {
  settings_.debugMode = on;
  Save();
}

void FrameworkPreferences::SetInputManager(InputManagerType type) {
  settings_.inputManager = type;
  Save();
}

}  // namespace ringside
