/*
 * Changes preferences through one object, then checks both the raw values in the shared store and
 * what a second object loads from them. Nothing is saved explicitly, so each setter has to write
 * as it goes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RoomFixture.h"
#include "platform/framework/FrameworkPreferences.h"

namespace ringside::testing {
namespace {

using FrameworkPreferencesTest = RoomFixture;

TEST_F(FrameworkPreferencesTest, EveryChangeIsStoredUnderTheFrameworksKeysAndLoadsBack) {
  const std::vector<DifficultySetting> difficulties = {{DifficultyLevel::Easy},
                                                       {DifficultyLevel::Hard}};
  FrameworkPreferences preferences(*owner, difficulties);
  EXPECT_EQ(preferences.GetDifficultyIndex(), -1) << "Normal is not in the list";
  EXPECT_TRUE(preferences.SetMusic(false));
  EXPECT_FALSE(preferences.SetMusic(false)) << "already off";
  // Past the top of the range: the setting is held at 1.0.
  preferences.SetMusicVolume(1.5f);
  preferences.SetSoundFXVolume(0.25f);
  preferences.SetAIDifficulty(DifficultyLevel::Hard);
  preferences.ToggleAIEngine();
  preferences.SetDebugMode(true);
  // The index is looked up in the list passed in, where Hard is the second entry.
  EXPECT_EQ(preferences.GetDifficultyIndex(), 1);
  EXPECT_EQ(preferences.settings().musicVolume, 1.0f);

  PrefStore& store = *engine->services().Get<PrefStore>();
  EXPECT_EQ(store.GetInt(FrameworkSettings::kMusicKey, -1), 0);
  // Volumes are stored as whole thousandths, so 0.25 becomes 250 and loads back exactly.
  EXPECT_EQ(store.GetInt(FrameworkSettings::kSoundFXVolumeKey, -1), 250);
  EXPECT_FALSE(store.HasKey("Coins")) << "never the game's keys";

  FrameworkPreferences again(*owner, difficulties);
  again.Load();
  EXPECT_FALSE(again.settings().music);
  EXPECT_EQ(again.settings().soundFXVolume, 0.25f);
  EXPECT_EQ(again.settings().difficulty, DifficultyLevel::Hard);
  EXPECT_EQ(again.settings().aiEngine, AIEngine::FuzzyAI);
  EXPECT_TRUE(again.settings().debugMode);
}

}  // namespace
}  // namespace ringside::testing
