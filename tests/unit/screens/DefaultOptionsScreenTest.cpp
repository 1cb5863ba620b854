/*
 * Covers the options screen and the story-mode game-over screen, mostly by comparing the lines
 * they add to the engine log. A test notes the log's size, acts, and compares what came after that
 * mark. The options tests move the real controls and check the framework's values and the stored
 * preferences. The game-over tests edit the template, show the screen and advance the clock past
 * its delays.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/FrameworkFixture.h"
#include "screens/DefaultOptionsScreen.h"
#include "screens/DefaultStoryModeGameOverScreen.h"

namespace ringside::testing {
namespace {

std::vector<std::string> LogSince(Engine& engine, std::size_t first) {
  std::vector<std::string> lines;
  for (const LogEntry& e : engine.log().EntriesFrom(first)) lines.push_back(e.text);
  return lines;
}

// Builds a list in which only the level of a setting matters; the slider addresses these entries
// by index, so order is kept.
std::vector<DifficultySetting> Settings(std::vector<DifficultyLevel> levels) {
  std::vector<DifficultySetting> list;
  for (DifficultyLevel level : levels) list.push_back(DifficultySetting{level});
  return list;
}

class OptionsScreenTest : public FrameworkFixture {
 protected:
  // Hides whatever is current first, so it can be called once per case. Settings the screen reads
  // on opening must be in place before the call.
  DefaultOptionsScreen& Show() {
    if (FrameworkScreen* current = framework->GetCurrentScreen()) framework->HideScreen(current);
    auto* shown = dynamic_cast<DefaultOptionsScreen*>(
        framework->ShowScreen(framework->screens.optionsScreen));
    if (!shown) throw std::runtime_error("the options template is not this screen");
    return *shown;
  }
};

// The slider holds an index into the list, not a level: three settings give a range of 0 to 2, and
// moving to 2 in the list VeryEasy, Hard, Impossible selects Impossible and logs "ai2".
TEST_F(OptionsScreenTest, DifficultySliderCoversTheListAndMovesSelectTheSettingUnderIt) {
  using L = DifficultyLevel;
  struct Case {
    std::vector<L> list;
    L selected;
    float shownValue;  // the slider rests inside its range when the selection is not listed
    float maxValue;
    float moveTo;
    L chosen;
    const char* label;
    const char* logLine;
  };
  // In the third case Normal is not in the list, so the slider rests at 0 while the label still
  // names Normal, the framework's actual choice, until the player moves the slider.
  const Case cases[] = {
      {{L::Easy, L::Normal, L::Hard}, L::Normal, 1, 2, 0, L::Easy, "Easy", "ai0"},
      {{L::Easy, L::Normal, L::Hard}, L::Easy, 0, 2, 1, L::Normal, "Normal", "ai1"},
      {{L::VeryEasy, L::Hard, L::Impossible},
       L::Normal,
       0,
       2,
       2,
       L::Impossible,
       "Impossible",
       "ai2"},
      {{L::Hard}, L::Easy, 0, 0, 0, L::Hard, "Hard", nullptr},  // a single setting: no move
  };
  for (const Case& c : cases) {
    framework->aiDifficultySettings = Settings(c.list);
    framework->SetAIDifficulty(c.selected);
    const std::size_t mark = engine->log().Size();
    DefaultOptionsScreen& screen = Show();
    Slider& slider = *screen.difficultySlider.Get();
    // Opening the screen logs just this one line. An additional "ai" line would mean that setting
    // up the slider had already changed the difficulty.
    EXPECT_EQ(LogSince(*engine, mark), std::vector<std::string>{"difDifficultySlider (Slider)"});
    EXPECT_EQ(slider.minValue, 0.0f);
    EXPECT_EQ(slider.maxValue, c.maxValue);
    EXPECT_TRUE(slider.wholeNumbers);
    EXPECT_EQ(slider.value(), c.shownValue);
    EXPECT_EQ(screen.difficultyName.Get()->text, DifficultyLevelName(c.selected));

    const std::size_t moved = engine->log().Size();
    slider.SetValue(c.moveTo);
    // With one setting the range is 0 to 0, so setting 0 is no change. The handler stays quiet and
    // the difficulty remains Easy although only Hard is listed, hence the early continue below.
    if (c.logLine)
      EXPECT_EQ(LogSince(*engine, moved), std::vector<std::string>{c.logLine});
    else
      EXPECT_TRUE(LogSince(*engine, moved).empty());  // no change, no handler
    if (!c.logLine) continue;
    EXPECT_EQ(framework->GetDifficulty(), c.chosen);
    EXPECT_EQ(slider.value(), c.moveTo);
    EXPECT_EQ(screen.difficultyName.Get()->text, c.label);
  }
}

// The copy is placed under the canvas but never shown. Its controls still change value, and the
// handlers have to ignore that; otherwise preparing a screen would overwrite the player's
// settings.
TEST_F(OptionsScreenTest, HandlersDoNothingUntilTheScreenIsShown) {
  framework->aiDifficultySettings = Settings({DifficultyLevel::Easy, DifficultyLevel::Hard});
  framework->SetAIDifficulty(DifficultyLevel::Easy);
  GameObject* copy =
      engine->Instantiate(*engine->PrefabTemplate("DefaultOptionsScreen"), framework->canvas.Get());
  auto& screen = *copy->GetComponent<DefaultOptionsScreen>();
  ASSERT_FALSE(screen.visible());
  const std::size_t mark = engine->log().Size();
  // Showing the screen is what sizes the slider, so the range is set by hand here to let the move
  // to 1 count as a real change.
  screen.difficultySlider.Get()->maxValue = 1;
  screen.difficultySlider.Get()->SetValue(1);
  screen.musicToggle.Get()->SetIsOn(!framework->GetMusic());
  screen.debugModeToggle.Get()->SetIsOn(true);
  screen.soundSlider.Get()->SetValue(0.5f);
  screen.ToggleAIEngine();
  EXPECT_TRUE(LogSince(*engine, mark).empty());
  EXPECT_EQ(framework->GetDifficulty(), DifficultyLevel::Easy);
  EXPECT_TRUE(framework->GetMusic());
  EXPECT_FALSE(framework->GetDebugMode());
  EXPECT_EQ(framework->GetSoundFXVolume(), 1.0f);
  EXPECT_EQ(framework->GetAIEngine(), AIEngine::RandomAI);
  EXPECT_TRUE(framework->settings().music);
}

// Compares the whole preference store before and after using every control.
TEST_F(OptionsScreenTest, EveryControlWritesOnlyTheFrameworksOwnKeys) {
  const auto before = PrefStore::Current().All();
  DefaultOptionsScreen& screen = Show();
  screen.musicToggle.Get()->Switch();
  screen.musicSlider.Get()->SetValue(0.4f);
  screen.soundToggle.Get()->Switch();
  screen.soundSlider.Get()->SetValue(0.6f);
  screen.difficultySlider.Get()->SetValue(0);
  screen.debugModeToggle.Get()->Switch();
  screen.ToggleAIEngine();
  // Leaves time for writes that are not made at once, so that they are part of the comparison.
  engine->RunFrames(30);
  const auto after = PrefStore::Current().All();
  // At least one key must be new, or the loop below could pass without having checked anything.
  EXPECT_GT(after.size(), before.size());
  for (const auto& [key, value] : after) {
    // A key counts as unchanged only when name and value both match an old entry. An old key with
    // a new value is therefore checked just like a new key.
    bool unchanged = false;
    for (const auto& old : before)
      unchanged = unchanged || (old.first == key && old.second == value);
    if (!unchanged) {
      // rfind with start position 0 can only match at the beginning, so a result of 0 means that
      // the key starts with the prefix.
      EXPECT_EQ(key.rfind("Framework.", 0), 0u) << key;
    }
  }
}

// The framework opens its first screen on its first frame; the game-over screen is shown
// over whatever is current after that.
class GameOverScreenTest : public FrameworkFixture {
 protected:
  void SetUp() override {
    FrameworkFixture::SetUp();
    engine->RunFrames(2);
    over = engine->PrefabTemplate("DefaultStoryModeGameOverScreen")
               ->GetComponent<DefaultStoryModeGameOverScreen>();
    ASSERT_NE(over, nullptr);
  }
  void Show() {
    if (FrameworkScreen* current = framework->GetCurrentScreen()) framework->HideScreen(current);
    framework->ShowScreen(framework->screens.storyModeGameOverScreen);
  }
  DefaultStoryModeGameOverScreen* over = nullptr;  // the template
};

// The first line is logged in every case, and the other three depend on music, stopping and load
// sound in that order. Turning one off removes its line without moving the rest.
TEST_F(GameOverScreenTest, LogLinesFollowItsSettingsInOrder) {
  struct Case {
    bool music, stop, sound;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {true, true, true, {"000000000", "1111111111111111111", "222222222", "3333333333333"}},
      {false, false, false, {"000000000"}},
      {false, true, true, {"000000000", "222222222", "3333333333333"}},
      {true, false, false, {"000000000", "1111111111111111111"}},
  };
  for (const Case& c : cases) {
    // An empty name turns music or load sound off. The edits go to the template, so they apply to
    // the screen shown next.
    over->music = c.music ? "m" : "";
    over->onLoadSound = c.sound ? "s" : "";
    over->stopPreviousSoundEffectsOnLoad = c.stop;
    engine->audio().Clear();
    const std::size_t mark = engine->log().Size();
    Show();
    EXPECT_EQ(LogSince(*engine, mark), c.lines);
    // Sounds stop at once; music and the on-load sound come after the delay, so the stop
    // cannot cut them.
    engine->Advance(0.5);
    std::vector<AudioLog::Kind> kinds;
    for (const auto& e : engine->audio().Entries()) kinds.push_back(e.kind);
    std::vector<AudioLog::Kind> want;
    if (c.stop) want.push_back(AudioLog::Kind::StopAll);
    if (c.music) want.push_back(AudioLog::Kind::Music);
    if (c.sound) want.push_back(AudioLog::Kind::Sound);
    EXPECT_EQ(kinds, want);
  }
}

// The delay is counted in fixed steps, so the test converts 0.5 seconds with the framework's own
// function and stops one step before the end.
TEST_F(GameOverScreenTest, MovesOnAfterItsSynchronizedDelay) {
  over->delayBeforeLoadingNextScreen = 0.5f;
  // Without a fade the main menu is current as soon as the delay is over, which keeps the second
  // check within 0.1 seconds.
  framework->screens.defaultFadeDuration = 0.0f;
  Show();
  const auto steps = FightFramework::SynchronizedDelaySteps(0.5, engine->fixedStepRate());
  // One step less than the delay must still be a positive time, or the check before the change
  // would prove nothing.
  ASSERT_GT(steps, 1);
  // One fixed step short of the delay the screen is still up; a frame later the main menu.
  engine->Advance(static_cast<double>(steps - 1) / engine->fixedStepRate());
  EXPECT_EQ(CurrentScreen(), "DefaultStoryModeGameOverScreen");
  engine->Advance(0.1);
  EXPECT_EQ(CurrentScreen(), "MainMenuScreen");
}

}  // namespace
}  // namespace ringside::testing
