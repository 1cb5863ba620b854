/*
 * Drives the fighter-selection screen through its select, deselect and hover calls and checks the
 * chosen names, the sounds and the screen that follows. Each test shows a fresh copy for a game
 * mode, because the mode decides which fighters are offered, how many choices are needed and where
 * the screen leads. Once the choices are complete, or a cancel finds nobody chosen, the screen is
 * closing: it waits a short delay and then requests the next screen, which appears at the middle
 * of the fade.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "platform/framework/CharacterSelectionScreen.h"

namespace ringside::testing {
namespace {

// The framework's own fighter-selection screen (the shipped template of the base class).
class CharacterSelectionScreenTest : public FrameworkFixture {
 protected:
  void SetUp() override {
    FrameworkFixture::SetUp();
    engine->RunFrames(2);
  }
  CharacterSelectionScreen& Show(GameMode mode) {
    // The mode is set before the screen is shown, since showing is when the choices are reset for
    // it. The current screen is hidden first, so the new copy takes its place without a fade.
    framework->SetGameMode(mode);
    GameObject* original = engine->PrefabTemplate("CharacterSelectionScreen");
    framework->HideScreen(framework->GetCurrentScreen());
    auto* screen = dynamic_cast<CharacterSelectionScreen*>(
        framework->ShowScreen(Prefab{Ref<GameObject>(original), "CharacterSelectionScreen"}));
    EXPECT_NE(screen, nullptr);
    return *screen;
  }
  std::size_t SoundsPlayed(const std::string& clip) const {
    // Counts over the whole audio log of the test, so a check for 1 also covers the steps before
    // it.
    std::size_t n = 0;
    for (const auto& e : engine->audio().Entries()) n += e.clip == clip ? 1 : 0;
    return n;
  }
};

TEST_F(CharacterSelectionScreenTest, CancelWithNobodyChosenGoesBackByMode) {
  struct Case {
    GameMode mode;
    bool versusScreen;
    std::string expected;
  };
  const Case cases[] = {{GameMode::VersusMode, true, "VersusModeScreen"},
                        {GameMode::VersusMode, false, "MainMenuScreen"},
                        {GameMode::NetworkGame, true, "NetworkGameScreen"},
                        {GameMode::StoryMode, true, "MainMenuScreen"},
                        {GameMode::TrainingRoom, true, "MainMenuScreen"}};
  // Kept aside because the loop empties the registry entry for one case. Without a versus screen,
  // cancelling in versus mode falls back to the main menu.
  const Prefab versus = framework->screens.versusModeScreen;
  for (const Case& c : cases) {
    framework->screens.versusModeScreen = c.versusScreen ? versus : Prefab{};
    CharacterSelectionScreen& screen = Show(c.mode);
    screen.TryDeselectCharacter(1);
    EXPECT_TRUE(screen.IsClosing());
    engine->RunFrames(48 + 60);  // the delay, then half the default fade
    EXPECT_EQ(CurrentScreen(), c.expected) << static_cast<int>(c.mode) << c.versusScreen;
  }
}

TEST_F(CharacterSelectionScreenTest, DeselectClearsThatPlayersFighterWithTheCancelSound) {
  // With a human player 2, one choice by player 1 neither picks an opponent nor closes the screen,
  // so the choice can still be taken back.
  framework->SetCPU(2, false);
  CharacterSelectionScreen& screen = Show(GameMode::VersusMode);
  screen.TrySelectCharacter(3, 1);
  EXPECT_EQ(framework->player1Name(), "Lin Feng");
  EXPECT_EQ(screen.GetHoverIndex(1), 3);
  EXPECT_EQ(SoundsPlayed("voice_linfeng"), 1u);
  screen.TryDeselectCharacter(2);  // player 2 has none: nothing
  EXPECT_EQ(SoundsPlayed("ui_cancel"), 0u);
  screen.TryDeselectCharacter(1);
  EXPECT_EQ(framework->player1Name(), "");
  EXPECT_EQ(SoundsPlayed("ui_cancel"), 1u);
  EXPECT_FALSE(screen.IsClosing());
}

TEST_F(CharacterSelectionScreenTest, SelectionMovesOnWhenTheModeHasItsFighters) {
  framework->SetCPU(2, false);
  CharacterSelectionScreen& versus = Show(GameMode::VersusMode);
  versus.TrySelectCharacter(0, 1);
  EXPECT_FALSE(versus.IsClosing()) << "versus waits for player 2";
  versus.TrySelectCharacter(0, 1);  // already chosen: ignored
  // The eight fighters have the indices 0 to 7, so 8 is just past the end.
  versus.TrySelectCharacter(8, 2);  // not a fighter: ignored
  EXPECT_EQ(framework->player2Name(), "");
  versus.TrySelectCharacter(5, 2);
  EXPECT_TRUE(versus.IsClosing());
  versus.SetHoverIndex(1, 6);
  EXPECT_EQ(versus.GetHoverIndex(1), 0) << "closing: hover changes do nothing";
  engine->RunFrames(48 + 60);
  EXPECT_EQ(CurrentScreen(), "StageSelectionScreen");

  CharacterSelectionScreen& story = Show(GameMode::StoryMode);
  story.TrySelectCharacter(1, 1);
  EXPECT_TRUE(story.IsClosing());
  // 47 frames and one more make up the 48-frame delay, 0.8 seconds, after which the newest log
  // entry must be the story mode's.
  engine->RunFrames(47);
  engine->RunFrames(1);
  const auto entries = engine->log().EntriesFrom(0);
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries.back().text, "Here in StartlevelSelection");
}

TEST_F(CharacterSelectionScreenTest, TheFrameworkPicksForAComputerPlayerTwoFromTheModesFighters) {
  // These are indices into the full list of fighters; the names below are the same three in the
  // same order.
  framework->versusModeCharacters = {1, 3, 5};
  framework->SetCPU(2, true);
  const std::vector<std::string> versusFighters = {"Mara", "Lin Feng", "Diego"};
  for (GameMode mode : {GameMode::VersusMode, GameMode::TrainingRoom}) {
    CharacterSelectionScreen& screen = Show(mode);
    // Seeded after the screen is shown and right before the choice, so random numbers drawn while
    // showing cannot shift the pick.
    engine->random().Seed(7);
    screen.TrySelectCharacter(0, 1);
    const std::string picked = framework->player2Name();
    const auto at = std::find(versusFighters.begin(), versusFighters.end(), picked);
    ASSERT_NE(at, versusFighters.end()) << picked;
    // The hover index counts within the mode's own list. Lin Feng is fighter 3 overall but stands
    // at position 1 here.
    EXPECT_EQ(screen.GetHoverIndex(2), at - versusFighters.begin());
    EXPECT_TRUE(screen.IsClosing()) << "the screen goes on as for two humans";
    engine->RunFrames(48 + 60);
    EXPECT_EQ(CurrentScreen(), "StageSelectionScreen");

    // The same seed picks the same fighter.
    CharacterSelectionScreen& again = Show(mode);
    engine->random().Seed(7);
    again.TrySelectCharacter(0, 1);
    EXPECT_EQ(framework->player2Name(), picked);
  }
  // Story mode leaves player 2 to the story run; a human player 2 picks for itself.
  CharacterSelectionScreen& story = Show(GameMode::StoryMode);
  story.TrySelectCharacter(0, 1);
  EXPECT_EQ(framework->player2Name(), "");
  framework->SetCPU(2, false);
  CharacterSelectionScreen& versus = Show(GameMode::VersusMode);
  versus.TrySelectCharacter(0, 1);
  EXPECT_EQ(framework->player2Name(), "");
  // Asked directly to pick for a human player 2, the framework declines with -1 and leaves the
  // name empty.
  EXPECT_EQ(framework->SelectComputerCharacter(2), -1);
}

TEST_F(CharacterSelectionScreenTest, ShowingResetsTheChoicesAndHoverIndicesOutsideAreRefused) {
  framework->SetPlayer1Name("Vex");
  CharacterSelectionScreen& screen = Show(GameMode::VersusMode);
  EXPECT_EQ(framework->player1Name(), "");
  EXPECT_EQ(screen.GetHoverIndex(1), 0);
  // The two players start at opposite ends of the eight fighters, 0 and 7.
  EXPECT_EQ(screen.GetHoverIndex(2), 7);
  screen.SetHoverIndex(1, 8);
  screen.SetHoverIndex(1, -1);
  // A wrong player number is ignored when setting a hover index, just like an index out of range,
  // but reading with one throws.
  screen.SetHoverIndex(3, 2);
  EXPECT_EQ(screen.GetHoverIndex(1), 0);
  EXPECT_THROW(screen.GetHoverIndex(0), std::invalid_argument);
  EXPECT_THROW(screen.GetHoverIndex(3), std::invalid_argument);
}

}  // namespace
}  // namespace ringside::testing
