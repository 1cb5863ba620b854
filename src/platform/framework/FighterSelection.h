#pragma once

#include <string>
#include <vector>

#include "platform/framework/FighterRecord.h"
#include "platform/framework/GameMode.h"
#include "platform/framework/StageRecord.h"

namespace ringside {

class Random;

// The players' fighters and the stage of the next battle, chosen from the game scene's
// fighter and stage lists (kept as positions in them), and the fighters selectable per
// mode: the story list in story mode, the versus list in every other mode, each a list of
// positions where empty means every fighter. Players are numbered 1 and 2.
class FighterSelection {
 public:
  FighterSelection(const std::vector<FighterRecord>& characters,
                   const std::vector<StageRecord>& stages,
                   const std::vector<int>& storyModeCharacters,
                   const std::vector<int>& versusModeCharacters)
      : characters_(characters),
        stages_(stages),
        storyModeCharacters_(storyModeCharacters),
        versusModeCharacters_(versusModeCharacters) {}

  // Player 1 or 2's fighter, else null.
  const FighterRecord* Player(int player) const;
  // A record of the fighter list (or one with the same name); null or an unknown one
  // clears the choice.
  void SetPlayer(int player, const FighterRecord* character);
  // Position in the fighter list, -1 for none.
  int PlayerIndex(int player) const;
  void SetPlayerIndex(int player, int index);

  const StageRecord* Stage() const;
  // A record of the stage list (or one with the same name); null or an unknown one clears.
  void SetStage(const StageRecord* stage);
  void SetStageIndex(int index) { stage_ = index; }
  // Position of the stage in the stage list, -1 for none.
  int StageIndex() const { return Stage() ? stage_ : -1; }

  // The fighters selectable in that mode, in display order, and their positions.
  std::vector<const FighterRecord*> Selectable(GameMode mode) const;
  std::vector<int> SelectableIndices(GameMode mode) const;
  // A fighter drawn uniformly with `random` from those selectable in `mode` becomes the
  // player's; its position among them, -1 (nothing chosen) when none is selectable.
  int PickAtRandom(int player, GameMode mode, Random& random);

  // By name ("" for none; an unknown name clears the choice).
  std::string PlayerName(int player) const;
  void SetPlayerName(int player, std::string name);
  std::string StageName() const;
  void SetStageName(std::string name);

  const FighterRecord* Character(int index) const;
  int IndexOf(const FighterRecord* character) const;
  int StageCount() const { return static_cast<int>(stages_.size()); }

 private:
  const std::vector<int>& ModeList(GameMode mode) const;

  const std::vector<FighterRecord>& characters_;
  const std::vector<StageRecord>& stages_;
  const std::vector<int>& storyModeCharacters_;
  const std::vector<int>& versusModeCharacters_;
  int player1_ = -1;
  int player2_ = -1;
  int stage_ = -1;
};

}  // namespace ringside
