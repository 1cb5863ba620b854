/*
 * Holds each player's fighter and the stage as positions in the scene's lists, and turns a
 * position into a record only when it is read. The setters that take a record or a name end in a
 * search of the list, and a failed search stores -1, which clears the choice. Positions are
 * range-checked on reading rather than on storing, so an out-of-range one reads as null. The
 * records handed out are pointers into those lists and last no longer than the lists' elements
 * stay in place.
 */
#include "platform/framework/FighterSelection.h"

#include "platform/engine/Random.h"

namespace ringside {

const FighterRecord* FighterSelection::Character(int index) const {
  if (index < 0 || index >= static_cast<int>(characters_.size())) return nullptr;
  return &characters_[static_cast<std::size_t>(index)];
}

// Identity is tried over the whole list before names, so of two fighters sharing a name, a pointer
// to the second still gives the second's position. The name pass serves records from outside the
// list, such as the probe in SetPlayerName.
int FighterSelection::IndexOf(const FighterRecord* character) const {
  if (!character) return -1;
  for (std::size_t i = 0; i < characters_.size(); ++i)
    if (&characters_[i] == character) return static_cast<int>(i);
  for (std::size_t i = 0; i < characters_.size(); ++i)
    if (characters_[i].name == character->name) return static_cast<int>(i);
  return -1;
}

int FighterSelection::PlayerIndex(int player) const {
  if (player == 1) return player1_;
  if (player == 2) return player2_;
  return -1;
}

void FighterSelection::SetPlayerIndex(int player, int index) {
  if (player == 1) player1_ = index;
  if (player == 2) player2_ = index;
}

const FighterRecord* FighterSelection::Player(int player) const {
  return Character(PlayerIndex(player));
}

void FighterSelection::SetPlayer(int player, const FighterRecord* character) {
  SetPlayerIndex(player, IndexOf(character));
}

const StageRecord* FighterSelection::Stage() const {
  if (stage_ < 0 || stage_ >= static_cast<int>(stages_.size())) return nullptr;
  return &stages_[static_cast<std::size_t>(stage_)];
}

// A single pass tests identity and name together, so the first stage matching either way is taken.
void FighterSelection::SetStage(const StageRecord* stage) {
  stage_ = -1;
  if (!stage) return;
  for (std::size_t i = 0; i < stages_.size(); ++i)
    if (&stages_[i] == stage || stages_[i].name == stage->name) {
      stage_ = static_cast<int>(i);
      return;
    }
}

const std::vector<int>& FighterSelection::ModeList(GameMode mode) const {
  return mode == GameMode::StoryMode ? storyModeCharacters_ : versusModeCharacters_;
}

std::vector<const FighterRecord*> FighterSelection::Selectable(GameMode mode) const {
  const std::vector<int>& list = ModeList(mode);
  std::vector<const FighterRecord*> selectable;
  if (list.empty()) {
    for (const FighterRecord& fighter : characters_) selectable.push_back(&fighter);
  } else {
    // Positions outside the fighter list are dropped: {2, 9, 0} with four fighters gives fighters
    // 2 and 0. If every position is dropped the result is empty; only an empty list means every
    // fighter.
    for (int index : list)
      if (const FighterRecord* fighter = Character(index)) selectable.push_back(fighter);
  }
  return selectable;
}

std::vector<int> FighterSelection::SelectableIndices(GameMode mode) const {
  std::vector<int> indices;
  for (const FighterRecord* fighter : Selectable(mode)) indices.push_back(IndexOf(fighter));
  return indices;
}

int FighterSelection::PickAtRandom(int player, GameMode mode, Random& random) {
  const std::vector<const FighterRecord*> selectable = Selectable(mode);
  if (selectable.empty()) return -1;
  // The pick is used directly as an index, so this relies on Range leaving out its upper bound. It
  // counts within the selectable list, not the fighter list: with {4, 1}, a pick of 0 sets fighter
  // 4 and returns 0.
  const int pick = random.Range(0, static_cast<int>(selectable.size()));
  SetPlayer(player, selectable[static_cast<std::size_t>(pick)]);
  return pick;
}

std::string FighterSelection::PlayerName(int player) const {
  const FighterRecord* f = Player(player);
  return f ? f->name : std::string();
}

void FighterSelection::SetPlayerName(int player, std::string name) {
  FighterRecord probe;
  probe.name = std::move(name);
  SetPlayer(player, &probe);
}

std::string FighterSelection::StageName() const {
  const StageRecord* stage = Stage();
  return stage ? stage->name : std::string();
}

void FighterSelection::SetStageName(std::string name) {
  StageRecord probe;
  probe.name = std::move(name);
  SetStage(&probe);
}

}  // namespace ringside
