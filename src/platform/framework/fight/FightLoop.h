#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/framework/fight/FightConfig.h"
#include "platform/framework/fight/FightEvent.h"
#include "platform/framework/fight/FightEvents.h"
#include "platform/framework/fight/FightInput.h"
#include "platform/framework/fight/FightState.h"
#include "platform/framework/fight/Fighter.h"
#include "platform/framework/fight/FighterKit.h"
#include "platform/framework/fight/FighterSetup.h"

namespace ringside {

// One battle between two fighters on a line, advanced in fixed steps. Deterministic for a
// seed and the inputs given: no clock, its own random source. Rounds go on until one fighter
// has won more than rounds / 2 of them.
//
// State and events. Everything a step changes is one FightState value (Save, Restore,
// Checksum); the configuration and the fighters' setups are fixed when the battle begins. A
// step does not call the listener: it records what it raised (alerts, hits, life changes,
// round and battle ends, sounds) in events(), which DeliverEvents() then hands to the
// listener. FixedStep() is both. A step replayed after a Restore (network rollback) calls
// Step() alone, so nothing is paid or heard twice. Begin(), the Force commands and pausing
// deliver their own events at once.
//
// The fight. Fighters walk (slower backwards), dash on a double tap, jump straight, forward
// or back, crouch, and face each other whenever they are free on the floor, so they turn
// when they cross. A move starts from a button, the stance and the directions entered
// before it (motions), and cancels into the moves its record lists once it has connected.
// Holding back (or block) guards: a low must be guarded crouching, an overhead and every
// jumping attack standing. A block pressed fresh just before a hit parries it: no damage,
// and the attacker is left open. A throw beats a guard and is broken by a throw within a
// few steps. A hit during the opponent's start-up is a counter hit: more damage and stun. A
// hit on a fighter still reeling extends a combo, whose damage is scaled down hit by hit.
// Alerts: first hit, counter hit, parry and combo (two hits or more), each for the fighter
// who earned it.
//
// Draw rule. Time over with equal life, or a double knock-out: the round goes to the fighter
// who landed the round's first hit; to player 2 when nobody landed one or both landed their
// first hits in the same step (the challenger has to take the round).
class FightLoop {
 public:
  using Phase = FightPhase;

  // Throws std::invalid_argument for rounds or fixedStepRate below 1; clamps the difficulty.
  FightLoop(const FightConfig& config, std::uint32_t seed);

  // The listener is not owned; null means nobody listens.
  void SetListener(FightEvents* listener);

  // Starts a battle (ending any battle still running, without events), then delivers its
  // events. Throws std::invalid_argument for a maxLife or defence below 1, a negative
  // attack, or a bad style (naming the fighter, the move and the field).
  void Begin(const FighterSetup& p1, const FighterSetup& p2);
  // One fixed step, then its events delivered.
  void FixedStep(const FightInput& p1, const FightInput& p2);
  // One fixed step, its events recorded in events() and not delivered; the events of an
  // earlier step not yet delivered are dropped. Does nothing before Begin, after the battle
  // end and while paused. Allocates nothing.
  void Step(const FightInput& p1, const FightInput& p2);
  // Hands the recorded events to the listener, in order, and empties the list. A listener
  // may call the loop meanwhile; what that raises is delivered in its turn.
  void DeliverEvents();
  // Drops the recorded events without delivering them.
  void DiscardEvents() { events_.Clear(), delivered_ = 0; }
  const FightEventList& events() const { return events_; }

  // The whole mutable state. Save and Restore copy one value (no allocation); a fight
  // restored from a save and given the same inputs goes on exactly as it went from there.
  // Restore drops events not yet delivered. Fighters keep their addresses: a listener's
  // references stay good.
  FightState Save() const { return state_; }
  void Restore(const FightState& state);
  // A 64-bit hash of the state's bytes: equal on two machines exactly when their fights are.
  std::uint64_t Checksum() const;
  static std::uint64_t ChecksumOf(const FightState& state);

  bool IsRunning() const { return state_.running != 0; }
  bool IsPaused() const { return state_.paused != 0; }
  void SetPaused(bool paused) { state_.paused = paused; }

  // player is 1 or 2 (std::out_of_range otherwise). The same object for the loop's life.
  const Fighter& fighter(int player) const;
  // The fighter's name, from its setup.
  const std::string& name(int player) const;
  const std::string& NameOf(const Fighter& fighter) const { return name(fighter.player); }
  int currentRound() const { return state_.round; }
  // Seconds left in the round; infinity when rounds have no time limit.
  float roundTimeLeft() const;
  bool HasTimeLimit() const { return roundSteps_ > 0; }
  Phase phase() const { return state_.phase; }
  const FightConfig& config() const { return config_; }
  // Fixed steps since the battle began.
  int stepCount() const { return state_.step; }
  // The player's fighter as the fight plays it: its moves and movement.
  const FighterKit& kit(int player) const;
  // The move the fighter is making, null when none.
  const FightMove* CurrentMove(const Fighter& fighter) const;
  // Where a fighter can be hit this step, and where its move hits (empty when it cannot).
  FightBox::Placed HurtBoxOf(const Fighter& fighter) const { return HurtBox(fighter); }
  bool HitBoxOf(const Fighter& fighter, FightBox::Placed& box) const;
  const FightState& state() const { return state_; }

  // What a computer opponent outside the fight (its own memory and dice) would press for
  // that player this step, reading the fight as it stands.
  FightInput ComputerInput(FightAi& ai, int player, FightRandom& random) const;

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
  void SetAuto(bool on) { state_.automatic = on; }
  bool IsAuto() const { return state_.automatic != 0; }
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
                                      const std::string* character);
  // The same into `out`, in the room it has: alerts raised all fight long allocate nothing.
  static void FillPlaceholders(std::string_view text, int round, int combo,
                               const std::string* character, std::string& out);

 private:
  // What an attack does to the fighter it meets this step.
  struct Contact {
    enum class Kind { None, Hit, Block, Parry, Grab };
    Kind kind = Kind::None;
    bool counter = false;
    int move = -1;  // the attacker's move, kept: a trade stops it before it is applied
  };

  int StepsFor(float seconds) const;
  Fighter& At(int player);
  const FighterKit& KitOf(const Fighter& fighter) const {
    return kits_[static_cast<std::size_t>(fighter.player - 1)];
  }
  const FightMove& MoveOf(const Fighter& fighter) const {
    return KitOf(fighter).moves[static_cast<std::size_t>(fighter.move)];
  }
  void ResetFighter(Fighter& fighter, int x, int facing);
  void BeginRound(int round);
  void StartFight();
  void StepFight(const FightInput& p1, const FightInput& p2);
  void Record(Fighter& self, const FightInput& input);
  void Act(Fighter& self, Fighter& opponent, const FightInput& input);
  void Decide(Fighter& self, const Fighter& opponent, const FightInput& input);
  // Whether the motion was entered, its last direction no more than a few steps before the
  // step `ago` steps back.
  bool Entered(const Fighter& self, MoveMotion motion, int ago) const;
  int Choose(const Fighter& self, std::uint16_t buttons, MoveStance stance) const;
  bool TryAttack(Fighter& self, MoveStance stance, bool cancel);
  void StartMove(Fighter& self, int move);
  void StartStun(Fighter& self, FighterAction action, int steps);
  void Free(Fighter& self);
  void StepThrow(Fighter& thrower, Fighter& target);
  void BreakThrow(Fighter& a, Fighter& b);
  void KeepApart();
  void Push(Fighter& attacker, Fighter& target, int distance);
  FightBox::Placed HurtBox(const Fighter& fighter) const;
  Contact Check(const Fighter& attacker, const Fighter& target) const;
  void Apply(Fighter& attacker, Fighter& target, const Contact& contact);
  void Land(Fighter& attacker, Fighter& target, int damage, bool counter);
  void Measure(const Fighter& attacker, int move, int result);
  void TrackAdvantage();
  void TimeOver();
  void EndRound(int winner);
  void EndBattle(int winner);
  bool BringRoundOn();
  int TieBreakWinner() const;
  void Raise(FightEvent::Kind kind, int player, int value = 0);
  void Alert(FightAlert alert, int player, int combo);
  void Sound(FightSound sound, int player);
  void SetLife(Fighter& fighter, int life);
  void Deliver(const FightEvent& event);
  const std::string& AlertText(FightAlert alert) const;

  // Fixed for the loop's life.
  FightConfig config_;
  int roundSteps_ = 0;  // steps in a round; 0: no limit
  int stageHalfWidth_ = 0;
  int startDistance_ = 0;
  // Fixed for a battle.
  std::array<FighterSetup, 2> setups_{};
  std::array<FighterKit, 2> kits_{};
  // Changed by steps.
  FightState state_{};
  // Outputs.
  FightEvents* listener_ = nullptr;
  FightEventList events_;
  int delivered_ = 0;
  std::string forcedMessage_;  // the text of a forced alert
  std::string alertRoom_;      // the last alert's text, whose room the next one reuses
};

}  // namespace ringside
