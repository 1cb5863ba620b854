/*
 * Plans a story run and walks it battle by battle. Open fills the parallel opponent and stage
 * lists, and index_ marks the current battle in both. step_ remembers which story screen was
 * opened, so that Continue knows whether a battle or the loading screen follows; Won moves the
 * index on.
 */
#include "platform/framework/StoryRun.h"

#include <utility>

#include "platform/engine/Engine.h"
#include "platform/framework/FighterSelection.h"
#include "platform/framework/Players.h"
#include "platform/framework/ScreenNavigator.h"

namespace ringside {

void StoryRun::Plan() {
  opponents_.clear();
  stages_.clear();
  index_ = 0;
  const int player1 = selection_.PlayerIndex(1);
  for (int index : selection_.SelectableIndices(GameMode::StoryMode))
    if (index != player1) opponents_.push_back(index);
  // Without a player 1 fighter either (a negative index) the list stays empty, which StartBattle
  // reports as an error.
  if (opponents_.empty() && player1 >= 0) opponents_.push_back(player1);
  Random& random = owner_.engine().random();
  // Shuffles from the back: at i = 3 the third entry swaps with one drawn from positions 0 to 2,
  // the upper bound being exclusive.
  for (std::size_t i = opponents_.size(); i > 1; --i)
    std::swap(opponents_[i - 1],
              opponents_[static_cast<std::size_t>(random.Range(0, static_cast<int>(i)))]);
  // Cut after the shuffle, so a shortened run meets a random choice of the fighters and not just
  // the first ones listed.
  if (settings_.battles > 0 && static_cast<int>(opponents_.size()) > settings_.battles)
    opponents_.resize(static_cast<std::size_t>(settings_.battles));
  const int stageCount = selection_.StageCount();
  const bool chosen = chosenStage_ >= 0 && chosenStage_ < stageCount;
  for (std::size_t i = 0; i < opponents_.size(); ++i)
    stages_.push_back(chosen ? chosenStage_ : stageCount == 0 ? -1 : random.Range(0, stageCount));
}

void StoryRun::Open() {
  players_.SetMode(GameMode::StoryMode);
  Plan();
  if (settings_.openingScreen) {
    step_ = Step::Opening;
    screens_.Open(&settings_.openingScreen, screens_.defaultFade(),
                  ScreenNavigator::NotFound("Story Mode"));
  } else {
    StartBattle();
  }
}

void StoryRun::StartBattle() {
  if (index_ >= count()) {
    if (opponents_.empty()) {
      owner_.engine().log().Error("Story mode has no opponent to fight");
      return;
    }
    OpenCongratulationsScreen();
    return;
  }
  const auto at = static_cast<std::size_t>(index_);
  selection_.SetPlayerIndex(2, opponents_[at]);
  selection_.SetStageIndex(stages_[at]);
  if (settings_.conversationScreen) {
    step_ = Step::Conversation;
    screens_.Open(&settings_.conversationScreen, screens_.defaultFade(),
                  ScreenNavigator::NotFound("Story Mode Conversation"));
  } else {
    step_ = Step::None;
    OpenLoadingScreen();
  }
}

void StoryRun::Won() {
  ++index_;
  if (index_ < count())
    StartBattle();
  else
    OpenCongratulationsScreen();
}

void StoryRun::Continue() {
  const Step step = step_;
  // Cleared before the calls below, because StartBattle may set Conversation, which clearing
  // afterwards would erase.
  step_ = Step::None;
  if (step == Step::Opening)
    StartBattle();
  else if (step == Step::Conversation)
    OpenLoadingScreen();
}

void StoryRun::OpenLoadingScreen() {
  screens_.OpenSlot(&ScreenRegistry::loadingBattleScreen, screens_.defaultFade(), "Loading Battle");
}

void StoryRun::OpenCongratulationsScreen() {
  screens_.OpenSlot(&ScreenRegistry::storyModeCongratulationsScreen, screens_.defaultFade(),
                    "Story Mode Congratulations");
}

}  // namespace ringside
