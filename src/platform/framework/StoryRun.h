#pragma once

#include <vector>

#include "platform/engine/FieldCodec.h"

namespace ringside {

class Component;
class FighterSelection;
class Players;
class ScreenNavigator;

// One run of story mode. Its opponents are the story fighters but player 1's own (player
// 1's own when there is no other), in an order shuffled with the engine's seeded random so
// that a run replays the same, cut to the configured number of battles (0: one per
// opponent); each battle is on the stage the player chose, or on one drawn at random when
// no stage was chosen. The run shows its opening screen
// first when there is one, and a conversation screen before each battle when there is
// one, then the loading screen; after the last battle won, the congratulations screen.
class StoryRun {
 public:
  // The game scene's story fields, read when used.
  struct Settings {
    const int& battles;
    const Prefab& openingScreen;
    const Prefab& conversationScreen;
  };

  StoryRun(const Component& owner, FighterSelection& selection, Players& players,
           ScreenNavigator& screens, Settings settings)
      : owner_(owner),
        selection_(selection),
        players_(players),
        screens_(screens),
        settings_(settings) {}

  // A new run for player 1's fighter: story mode, the opponents and stages, then the
  // opening screen or the first battle.
  void Open();
  // The current battle: its opponent and stage, its conversation screen or the loading
  // screen; the congratulations screen once every battle is won.
  void StartBattle();
  // The current battle was won: the next one, or the congratulations screen.
  void Won();
  // The opening or conversation screen is done: the next step (nothing otherwise).
  void Continue();
  // The stage every battle of the runs opened from now on is fought on: a position in the
  // stage list; -1 (or a position off the list) draws each battle's stage at random.
  void ChooseStage(int stage) { chosenStage_ = stage; }

  int index() const { return index_; }
  int count() const { return static_cast<int>(opponents_.size()); }

 private:
  enum class Step { None, Opening, Conversation };

  void Plan();
  void OpenLoadingScreen();
  void OpenCongratulationsScreen();

  const Component& owner_;
  FighterSelection& selection_;
  Players& players_;
  ScreenNavigator& screens_;
  Settings settings_;
  std::vector<int> opponents_;  // positions in the fighter list
  std::vector<int> stages_;     // positions in the stage list, -1 without stages
  int chosenStage_ = -1;
  int index_ = 0;
  Step step_ = Step::None;
};

}  // namespace ringside
