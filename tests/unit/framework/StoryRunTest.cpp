/*
 * Plays story runs from start to finish without fighting: a run is opened, and each battle is
 * simply declared won. The run chooses opponents and stages through the selection and puts up its
 * screens through the navigator, so the tests read the outcome from those two. Opponents and
 * stages are drawn from the engine's random source, which is seeded wherever the draw matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "RoomFixture.h"
#include "platform/framework/FighterSelection.h"
#include "platform/framework/FrameworkScreen.h"
#include "platform/framework/Players.h"
#include "platform/framework/ScreenNavigator.h"
#include "platform/framework/StoryRun.h"

namespace ringside::testing {
namespace {

// A story run over five fighters and three stages, its screens shown by a navigator of its
// own.
class StoryRunTest : public RoomFixture {
 protected:
  void SetUp() override {
    RoomFixture::SetUp();
    for (const char* name : {"A", "B", "C", "D", "E"}) {
      characters.emplace_back();
      characters.back().name = name;
    }
    stages.resize(3);
    registry.loadingBattleScreen = Template("LoadingBattleScreen");
    registry.storyModeCongratulationsScreen = Template("StoryModeCongratulationsScreen");
    // With no fade an opened screen is up after a single frame, which Shown relies on.
    registry.defaultFadeDuration = 0;
    players = std::make_unique<Players>(*owner);
    selection =
        std::make_unique<FighterSelection>(characters, stages, storyFighters, versusFighters);
    screens = std::make_unique<ScreenNavigator>(*owner, canvas, registry, nullptr);
    // The tests change battles, opening and conversation after this point and expect the next Open
    // to obey, as they do with the fighter lists.
    story = std::make_unique<StoryRun>(*owner, *selection, *players, *screens,
                                       StoryRun::Settings{battles, opening, conversation});
  }
  std::string Shown() {
    // An opened screen only becomes current during a frame, so one is run before looking.
    engine->RunFrames(1);
    FrameworkScreen* screen = screens->current();
    return screen ? screen->typeInfo()->name : "none";
  }
  // The opponents of a run opened for player 1 on `fighter`, battle by battle.
  std::vector<int> Opponents(int fighter, std::uint32_t seed) {
    // Seeded before Open, because that is where the opponents are shuffled.
    engine->random().Seed(seed);
    selection->SetPlayerIndex(1, fighter);
    story->Open();
    std::vector<int> seen;
    for (int i = 0; i < story->count(); ++i) {
      // The run puts the current opponent on player 2. It is read before Won, which moves on to
      // the next battle.
      seen.push_back(selection->PlayerIndex(2));
      EXPECT_NE(selection->Stage(), nullptr);
      story->Won();
    }
    return seen;
  }

  // Members are destroyed in reverse order, so the run goes before the navigator, selection and
  // players it uses, and those go before the vectors and registry.
  std::vector<FighterRecord> characters;
  std::vector<StageRecord> stages;
  std::vector<int> storyFighters;
  std::vector<int> versusFighters;
  int battles = 0;
  Prefab opening;
  Prefab conversation;
  Ref<GameObject> canvas;
  ScreenRegistry registry;
  std::unique_ptr<Players> players;
  std::unique_ptr<FighterSelection> selection;
  std::unique_ptr<ScreenNavigator> screens;
  std::unique_ptr<StoryRun> story;
};

TEST_F(StoryRunTest, OpponentsAreTheStoryFightersButPlayerOnesShuffledBySeedAndCut) {
  const std::vector<int> all = Opponents(2, 11);
  // A limit of 0 battles means no limit: all four fighters other than player 1's are met, each
  // once.
  EXPECT_EQ(std::set<int>(all.begin(), all.end()), (std::set<int>{0, 1, 3, 4}));
  EXPECT_EQ(players->mode(), GameMode::StoryMode);
  EXPECT_EQ(Opponents(2, 11), all) << "the same seed, the same run";

  battles = 2;
  // Player 1 is fighter 0, so the list leaves 4 and 2, which fills the two battles. The sets are
  // compared because the order depends on the seed.
  storyFighters = {4, 0, 2};
  const std::vector<int> cut = Opponents(0, 5);
  ASSERT_EQ(cut.size(), 2u);
  EXPECT_EQ(std::set<int>(cut.begin(), cut.end()), (std::set<int>{2, 4}));

  storyFighters = {3};  // alone in the story list: player 1 meets its own fighter
  EXPECT_EQ(Opponents(3, 1), std::vector<int>{3});
}

TEST_F(StoryRunTest, OpeningConversationLoadingThenCongratulationsAfterTheLastWin) {
  opening = Template("CreditsScreen");
  conversation = Template("IntroScreen");
  battles = 2;
  selection->SetPlayerIndex(1, 0);
  story->Open();
  EXPECT_EQ(Shown(), "CreditsScreen");
  EXPECT_EQ(selection->PlayerIndex(2), -1) << "no opponent before the opening is done";
  // Leaving the opening sets up the first battle: its opponent is chosen and the conversation
  // comes up.
  story->Continue();
  EXPECT_EQ(Shown(), "IntroScreen");
  const int first = selection->PlayerIndex(2);
  EXPECT_NE(first, -1);
  story->Continue();
  EXPECT_EQ(Shown(), "LoadingBattleScreen");
  story->Continue();  // nothing is waiting
  EXPECT_EQ(Shown(), "LoadingBattleScreen");
  // The win leads straight to the next battle's conversation; the opening is not shown again.
  story->Won();
  EXPECT_EQ(Shown(), "IntroScreen");
  EXPECT_EQ(story->index(), 1);
  EXPECT_NE(selection->PlayerIndex(2), first);
  story->Continue();
  // The second of two battles, index 1, was the last, so this win ends the run. No frame has run
  // since Continue, and the congratulations must still be what ends up on screen.
  story->Won();
  EXPECT_EQ(Shown(), "StoryModeCongratulationsScreen");
}

TEST_F(StoryRunTest, WithoutAnyStoryFighterThereIsNoOpponent) {
  // The story list is empty too, which normally means every fighter, but here there are none.
  characters.clear();
  story->Open();
  EXPECT_EQ(story->count(), 0);
  EXPECT_EQ(LastLog(), "Story mode has no opponent to fight");
  EXPECT_EQ(Shown(), "none");
}

// The stages of a run's battles, in order.
TEST_F(StoryRunTest, AChosenStageIsEveryBattlesStageElseEachIsDrawn) {
  auto stagesOfRun = [this] {
    selection->SetPlayerIndex(1, 0);
    story->Open();
    std::vector<const StageRecord*> seen;
    for (int i = 0; i < story->count(); ++i) {
      seen.push_back(selection->Stage());
      story->Won();
    }
    return seen;
  };
  // Chosen before the run is opened; the choice has to survive Open and hold for all four battles.
  story->ChooseStage(2);
  for (const StageRecord* stage : stagesOfRun()) EXPECT_EQ(stage, &stages[2]);

  for (int unchosen : {-1, 3}) {  // none, or off the list: drawn, and not all the same
    story->ChooseStage(unchosen);
    std::set<const StageRecord*> drawn;
    // Eight seeds times four battles give 32 draws, which between them must reach all three
    // stages. The seeds are fixed, so the result does not vary from run to run.
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
      engine->random().Seed(seed);
      for (const StageRecord* stage : stagesOfRun()) {
        EXPECT_NE(stage, nullptr);
        drawn.insert(stage);
      }
    }
    EXPECT_EQ(drawn.size(), 3u) << "chosen " << unchosen;
  }
}

}  // namespace
}  // namespace ringside::testing
