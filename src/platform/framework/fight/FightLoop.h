#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "platform/framework/fight/FightAi.h"
#include "platform/framework/fight/FightConfig.h"
#include "platform/framework/fight/FightEvents.h"
#include "platform/framework/fight/FightInput.h"
#include "platform/framework/fight/Fighter.h"
#include "platform/framework/fight/FighterSetup.h"

namespace ringside {

// One battle between two fighters on a line, advanced in fixed steps. Deterministic for a
// seed and the inputs given: no clock, its own random source. Rounds go on until one fighter
// has won more than rounds / 2 of them.
//
// Draw rule. Time over with equal life, or a double knock-out: the round goes to the fighter
// who landed the round's first hit; to player 2 when nobody landed one or both landed their
// first hits in the same step (the challenger has to take the round).
class FightLoop {
 public:
  enum class Phase { Idle, RoundIntro, Fighting, RoundOver, BattleOver, Ended };

  // Throws std::invalid_argument for rounds or fixedStepRate below 1; clamps the difficulty.
  FightLoop(const FightConfig& config, std::uint32_t seed);

  // The listener is not owned; null means nobody listens.
  void SetListener(FightEvents* listener);

  // Starts a battle (ending any battle still running, without events). Throws
  // std::invalid_argument for a maxLife or defence below 1 or a negative attack.
  void Begin(const FighterSetup& p1, const FighterSetup& p2);
  // Does nothing before Begin, after the battle end and while paused.
  void FixedStep(const FightInput& p1, const FightInput& p2);

  bool IsRunning() const { return running_; }
  bool IsPaused() const { return paused_; }
  void SetPaused(bool paused) { paused_ = paused; }

  // player is 1 or 2 (std::out_of_range otherwise). The same object for the loop's life.
  const Fighter& fighter(int player) const;
  int currentRound() const { return round_; }
  // Seconds left in the round; infinity when rounds have no time limit.
  float roundTimeLeft() const;
  bool HasTimeLimit() const { return roundSteps_ > 0; }
  Phase phase() const { return phase_; }
  const FightConfig& config() const { return config_; }

  // A computer player ignores the input given for it.
  void SetComputer(int player, bool computer);
  bool IsComputer(int player) const;

  // Test and scenario commands. Each returns false, doing nothing, when no battle runs.
  // player 0: main alert.
  bool ForceAlert(int player, std::string message);
  // Ends the round now for that player (the next round first begins when between rounds);
  // perfect leaves the winner's life full, otherwise the winner's life is below full.
  bool ForceRoundWin(int player, bool perfect);
  bool ForceTimeOver();
  // Ends the battle now, without a round end.
  bool ForceBattleEnd(int player);
  // Both sides play by the computer until the battle ends.
  void SetAuto(bool on) { auto_ = on; }
  bool IsAuto() const { return auto_; }
  // How well that player's computer plays (a difficulty, 0 .. 5), for this battle; -1: the
  // battle's difficulty. A simulated player is the computer at its own skill.
  void SetSkill(int player, int difficulty);
  // The battle goes to that player (0: as fought): a round that would decide the match
  // for the other player goes to this one instead, so the rounds keep their real length.
  void SetOutcome(int player);

  // The match-won test: more than half of the rounds.
  static bool IsMatchWon(int roundsWon, int rounds) { return roundsWon > rounds / 2; }
  // The same test for one of this battle's fighters, against this battle's rounds.
  bool IsMatchWonBy(const Fighter& fighter) const {
    return IsMatchWon(fighter.roundsWon, config_.rounds);
  }
  // Fills "%round%", "%combo%" and "%character%" (the last only when character is given).
  static std::string FillPlaceholders(std::string_view text, int round, int combo,
                                      const Fighter* character);
  // The same into `out`, in the room it has: alerts raised all fight long allocate nothing.
  static void FillPlaceholders(std::string_view text, int round, int combo,
                               const Fighter* character, std::string& out);

 private:
  struct HitResult {
    bool connected = false;
    bool blocked = false;
    int damage = 0;
    FighterMove move = FighterMove::None;  // kept: a trade stops the attacker's move first
  };

  int StepsFor(float seconds) const;
  Fighter& At(int player);
  void BeginRound(int round);
  void StartFight();
  void StepFight(const FightInput& p1, const FightInput& p2);
  void Act(Fighter& self, const Fighter& opponent, const FightInput& input);
  void KeepApart();
  HitResult CheckHit(const Fighter& attacker, const Fighter& target) const;
  void ApplyHit(Fighter& attacker, Fighter& target, const HitResult& hit);
  void TimeOver();
  void EndRound(int winner);
  void EndBattle(int winner);
  bool BringRoundOn();
  int TieBreakWinner() const;
  void Alert(std::string_view text, const Fighter* who, int combo);
  void SetLife(Fighter& fighter, int life);

  FightConfig config_;
  std::mt19937 random_;
  FightEvents* listener_ = nullptr;
  std::array<Fighter, 2> fighters_{};
  std::array<bool, 2> computer_{};
  std::array<FightAi, 2> ai_{};
  bool auto_ = false;
  std::array<int, 2> skill_{-1, -1};
  int outcome_ = 0;
  bool running_ = false;
  bool paused_ = false;
  Phase phase_ = Phase::Idle;
  int round_ = 0;
  int phaseSteps_ = 0;  // steps left in the intro or after a round end
  int roundSteps_ = 0;  // steps in a round; 0: no limit
  int roundStepsLeft_ = 0;
  int firstHitter_ = 0;  // player who landed the round's first hit, 0 none
  int battleWinner_ = 0;
  std::string alertRoom_;  // the last alert's text, whose room the next one reuses
};

}  // namespace ringside
