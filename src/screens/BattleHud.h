#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/framework/AlertRecord.h"
#include "platform/framework/BattleHudBase.h"

namespace ringside {

// The game's battle HUD: the framework's standard HUD plus the progression of a
// level-based single-player game. Player 1 is the human player; a won match is one won
// by player 1's fighter.
//
// - the level-started event at the battle begin, level completed or failed when a round
//   end decides the match;
// - 1 to 4 coins for every alert raised for player 1 (shown as "+N" instead of the
//   message), 100 coins for a won match (the economy's numbers, set with the scene);
// - a won match on the newest unlocked level unlocks the next one; past the last level
//   the lock stops at the level count and the story replays the last level;
// - the rate prompt after a won match until it has been answered once; a battle that
//   ends while it asks leaves for the next screen once it is answered.
//
// Levels are story mode's: the level events and the unlock happen in story battles only;
// a versus or training match pays its coins and shows its prompt without touching them.
//
// In a network match each machine pays its own player (player 2 on the guest's), and only
// for a match that was decided: the alerts' coins wait for the deciding round end and are
// stored with the match's, so a match whose connection was lost stores nothing. A replay
// watched again pays, unlocks and reports nothing.
//
// The match-end additions need an active announcer (present and not muted): without it a
// decided match sends no event, pays nothing, unlocks nothing and shows no prompt.
class BattleHud : public BattleHudBase {
 public:
  // ---- scene fields ----
  AlertRecord Mubarik;  // the coin label; only its text is used
  Ref<GameObject> RateUsDialouge;
  // The economy's numbers (content/economy.json): coins for a won match, the range of
  // coins for each player-1 alert, and the number of levels (0: no last level).
  int winReward = 100;
  int alertCoinsMin = 1;
  int alertCoinsMax = 4;
  int levelCount = 0;

  static void Bind(TypeBuilder<BattleHud>& b);

  void Start() override;

  void OnBattleBegin(const Fighter& player1, const Fighter& player2,
                     const StageRecord* stage) override;
  void OnNewAlert(const std::string& message, const Fighter* who) override;
  void OnRoundEnd(const Fighter& winner, const Fighter& loser) override;
  void OnTimeOver() override;
  void OnBattleEnd(const Fighter& winner, const Fighter& loser) override;
  // Once the battle is over, the keys and pads answer the rate prompt.
  void DoFixedUpdate() override;

  // ---- bound to the HUD's buttons ----
  void RateUS();
  void NotNow();
  void GamePause();

  int HitCoins() const { return hitCoins; }

 private:
  enum class LevelEvent { Started, Completed, Failed };
  static bool InStoryMode();
  static bool InNetworkGame();
  static bool Replaying();
  // Through the analytics front; without one the battle goes on and one warning says so.
  void SendLevelEvent(LevelEvent event, int levelNo);
  // The store page of this application.
  void OpenStorePage();

  bool PromptShown() const;
  // The battle is over: the next screen, now or once the rate prompt is answered.
  void Leave();

  int hitCoins = 0;
  int unpaidCoins_ = 0;  // a network match's alert coins, until the match is decided
  bool battleOver_ = false;
  bool player1Won_ = false;
};

}  // namespace ringside
