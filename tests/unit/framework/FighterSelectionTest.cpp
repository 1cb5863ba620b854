/*
 * Exercises the choice of fighters and stage over four fighters and two stages held by the test
 * itself. The selection is built once on the test's own vectors, and the tests then edit those
 * vectors and expect the next call to follow. Choices can be made by record, name, position or
 * seeded draw, and whatever cannot be matched clears the choice.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/engine/Random.h"
#include "platform/framework/FighterSelection.h"

namespace ringside::testing {
namespace {

template <class Record>
Record Named(const char* name) {
  Record record;
  record.name = name;
  return record;
}

class FighterSelectionTest : public ::testing::Test {
 protected:
  FighterSelectionTest() {
    for (const char* name : {"A", "B", "C", "D"}) characters.push_back(Named<FighterRecord>(name));
    stages.push_back(Named<StageRecord>("Docks"));
    stages.push_back(Named<StageRecord>("Alley"));
  }
  std::vector<std::string> Names(GameMode mode) const {
    std::vector<std::string> names;
    for (const FighterRecord* f : selection.Selectable(mode)) names.push_back(f->name);
    return names;
  }

  std::vector<FighterRecord> characters;
  std::vector<StageRecord> stages;
  std::vector<int> story;
  std::vector<int> versus;
  // Declared last so that the four vectors it is built on already exist; the constructor body
  // fills them afterwards.
  FighterSelection selection{characters, stages, story, versus};
};

TEST_F(FighterSelectionTest, EachModeHasItsListAndAnEmptyListMeansEveryFighter) {
  EXPECT_EQ(Names(GameMode::StoryMode), (std::vector<std::string>{"A", "B", "C", "D"}));
  // Position 3 is D and 1 is B, in the order of the list rather than of the roster; 9 is dropped
  // without leaving a gap.
  story = {3, 9, 1};  // a position past the list is skipped
  versus = {2};
  EXPECT_EQ(Names(GameMode::StoryMode), (std::vector<std::string>{"D", "B"}));
  EXPECT_EQ(selection.SelectableIndices(GameMode::StoryMode), (std::vector<int>{3, 1}));
  for (GameMode mode : {GameMode::VersusMode, GameMode::TrainingRoom, GameMode::NetworkGame})
    EXPECT_EQ(Names(mode), std::vector<std::string>{"C"});
}

TEST_F(FighterSelectionTest, ChoicesByRecordOrNameAndUnknownOnesClear) {
  selection.SetPlayer(1, &characters[2]);
  EXPECT_EQ(selection.PlayerIndex(1), 2);
  // A separate object whose address is not in the roster, so only its name can lead to the
  // roster's own B.
  const FighterRecord copy = Named<FighterRecord>("B");
  selection.SetPlayer(2, &copy);  // a record of the same name
  EXPECT_EQ(selection.Player(2), &characters[1]);
  selection.SetPlayerName(1, "nobody");
  EXPECT_EQ(selection.Player(1), nullptr);
  EXPECT_EQ(selection.PlayerName(1), "");
  EXPECT_EQ(selection.Player(3), nullptr);
  selection.SetPlayer(3, &characters[0]);  // no such player: nothing
  EXPECT_EQ(selection.PlayerIndex(3), -1);
  selection.SetStageName("Alley");
  EXPECT_EQ(selection.Stage(), &stages[1]);
  selection.SetStageIndex(7);
  EXPECT_EQ(selection.Stage(), nullptr);
  EXPECT_EQ(selection.StageName(), "");
}

TEST_F(FighterSelectionTest, ARandomPickIsOneOfTheModesFightersAndRepeatsForItsSeed) {
  versus = {1, 3};
  std::set<int> picks;
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    Random random(seed);
    // The pick is a position in the mode's list, not in the roster: with {1, 3}, pick 0 makes
    // player 2 fighter 1 and pick 1 makes it fighter 3.
    const int pick = selection.PickAtRandom(2, GameMode::VersusMode, random);
    ASSERT_TRUE(pick == 0 || pick == 1) << pick;
    EXPECT_EQ(selection.PlayerIndex(2), versus[static_cast<std::size_t>(pick)]);
    Random again(seed);
    EXPECT_EQ(selection.PickAtRandom(2, GameMode::VersusMode, again), pick);
    picks.insert(pick);
  }
  EXPECT_EQ(picks.size(), 2u);
  // The empty story list now stands for an empty roster, so there is nothing to draw from.
  characters.clear();
  Random random(1);
  EXPECT_EQ(selection.PickAtRandom(2, GameMode::StoryMode, random), -1);
}

}  // namespace
}  // namespace ringside::testing
