/*
 * Runs one battle at a time: it turns records and settings into a fight, steps it, and passes what
 * happens in it to the HUD and the sound player. Begin builds the fight and attaches the relay,
 * FixedStep drives it, and the fight's events come back through the relay during those calls. End
 * detaches the relay and sets the fight aside, so that fighters still referred to by the HUD stay
 * valid.
 */
#include "platform/framework/BattleSession.h"

#include <algorithm>
#include <cstdint>

#include "platform/engine/Engine.h"
#include "platform/framework/BattleHudBase.h"
#include "platform/framework/BattleSettings.h"
#include "platform/framework/FightSounds.h"
#include "platform/framework/FighterRecord.h"
#include "platform/framework/FrameworkSound.h"
#include "platform/framework/fight/FightLoop.h"

namespace ringside {

// Hands the battle's events to the HUD copy that is current while the battle runs.
class BattleSession::Relay : public FightEvents {
 public:
  // Only stores the reference, as the session is still being constructed at this point and its
  // later members do not exist yet.
  explicit Relay(BattleSession& session) : session_(session) {}
  void OnBattleBegin(const Fighter& p1, const Fighter& p2) override {
    if (BattleHudBase* hud = session_.hud()) hud->OnBattleBegin(p1, p2, session_.stage_);
  }
  void OnRoundBegin(int round) override {
    if (BattleHudBase* hud = session_.hud()) hud->OnRoundBegin(round);
  }
  void OnAlert(const std::string& message, const Fighter* who) override {
    if (BattleHudBase* hud = session_.hud()) hud->OnNewAlert(message, who);
  }
  void OnRoundEnd(const Fighter& winner, const Fighter& loser) override {
    if (BattleHudBase* hud = session_.hud()) hud->OnRoundEnd(winner, loser);
  }
  void OnTimeOver() override {
    if (BattleHudBase* hud = session_.hud()) hud->OnTimeOver();
  }
  void OnBattleEnd(const Fighter& winner, const Fighter& loser) override {
    // The session's state is settled before the HUD hears of the end, because the HUD chooses the
    // next screen inside that call.
    session_.paused_ = false;
    session_.lastWinner_ = winner.player;
    if (BattleHudBase* hud = session_.hud()) hud->OnBattleEnd(winner, loser);
  }
  void OnLifeChanged(const Fighter& fighter) override {
    if (BattleHudBase* hud = session_.hud()) hud->OnLifeChanged(fighter);
  }
  void OnSound(FightSound sound, const Fighter* /*who*/, int round) override {
    // Sounds bypass the HUD, so they play even when the battle has none.
    session_.sound_.PlaySound(session_.sounds_.ClipFor(sound, round), 1.0f);
  }

 private:
  BattleSession& session_;
};

BattleSession::BattleSession(const Component& owner, FrameworkSound& sound,
                             const FightSounds& sounds)
    : owner_(owner), sound_(sound), sounds_(sounds), relay_(std::make_unique<Relay>(*this)) {}

// Defined here, where Relay and FightLoop are complete types, as the unique pointers need that to
// delete them. The fights are declared after the relay and so are destroyed before it.
BattleSession::~BattleSession() = default;

FighterSetup BattleSession::SetupOf(const FighterRecord& record) {
  FighterSetup s;
  s.name = record.name;
  // Raises bad content to usable values: a maximum life of 0 or -5 becomes 1, while an attack of 0
  // is allowed.
  s.maxLife = std::max(1, record.maxLife);
  s.attack = std::max(0, record.attack);
  s.defence = std::max(1, record.defence);
  s.walkSpeed = record.walkSpeed;
  s.style = record.style;
  return s;
}

FightConfig BattleSession::ConfigFor(const BattleSettings& battle, DifficultyLevel difficulty,
                                     int fixedStepRate) {
  FightConfig config;
  // Assigns only the settings part of the configuration; the fields FightConfig adds keep their
  // defaults until set below.
  static_cast<BattleSettings&>(config) = battle;
  config.rounds = std::max(1, battle.rounds);
  config.difficulty = static_cast<int>(difficulty);
  config.fixedStepRate = fixedStepRate;
  return config;
}

std::uint64_t BattleSession::ContentHash(const std::vector<FighterRecord>& fighters,
                                         const BattleSettings& battle, int fixedStepRate) {
  FightHash hash;
  hash.AddInt(static_cast<std::int64_t>(fighters.size()));
  // Hashes the setups, not the raw records, so two records that are clamped to the same values
  // count as equal.
  for (const FighterRecord& record : fighters) SetupOf(record).AddTo(hash);
  // A fixed difficulty keeps the player's own choice out of the hash.
  ConfigFor(battle, DifficultyLevel::Normal, fixedStepRate).AddTo(hash);
  return hash.value();
}

void BattleSession::Begin(const BattleSettings& battle, DifficultyLevel difficulty,
                          const FighterRecord& player1, const FighterRecord& player2,
                          const StageRecord* stage, bool player1Cpu, bool player2Cpu,
                          BattleHudBase* hud, std::optional<std::uint32_t> seed, bool training) {
  Engine& engine = owner_.engine();
  FightConfig config = ConfigFor(battle, difficulty, engine.fixedStepRate());
  config.training = training;
  training_ = training;

  // The HUD, stage and fight are all in place before the fight begins, since its events reach the
  // relay, which reads them from the session.
  hud_ = hud;
  stage_ = stage;
  fight_ = std::make_unique<FightLoop>(
      config, seed ? *seed : static_cast<std::uint32_t>(engine.random().Range(0, 0x7fffffff)));
  fight_->SetComputer(1, player1Cpu);
  fight_->SetComputer(2, player2Cpu);
  fight_->SetListener(relay_.get());
  paused_ = false;
  lastWinner_ = 0;
  fight_->Begin(SetupOf(player1), SetupOf(player2));
}

// Having a fight is not enough, because one that has finished stays in `fight_` until it is
// replaced or ended.
bool BattleSession::IsRunning() const { return fight_ && fight_->IsRunning(); }

void BattleSession::End() {
  paused_ = false;
  if (!fight_) return;
  // Detached first, so a fight that is merely kept can no longer send events to the HUD.
  fight_->SetListener(nullptr);
  // The HUD still holds the battle's fighters until it is hidden: keep them alive.
  endedFight_ = std::move(fight_);
}

void BattleSession::Pause(bool pause, bool stopClock) {
  // Repeating the current state does nothing, so the HUD is told once per change.
  if (!IsRunning() || pause == paused_) return;
  paused_ = pause;
  if (stopClock) fight_->SetPaused(pause);
  if (BattleHudBase* hud = hud_.Get()) hud->OnGamePaused(pause);
}

void BattleSession::FixedStep(const FightInput& player1, const FightInput& player2) {
  if (!fight_ || !fight_->IsRunning() || paused_) return;
  if (!training_) {
    fight_->FixedStep(player1, player2);
    return;
  }
  // The dummy plays player 2, or leaves it to the computer.
  const bool computer = dummy_.mode() == TrainingDummy::Mode::Computer;
  // Set again on every step because the dummy's mode may change during the battle; in training
  // this overrides the choice passed to Begin.
  fight_->SetComputer(2, computer);
  // Asked for in every mode, though in computer mode its input is not used and player 2's own is
  // passed on.
  const FightInput dummy = dummy_.Next(*fight_, 2, player1);
  fight_->FixedStep(player1, computer ? player2 : dummy);
}

}  // namespace ringside
