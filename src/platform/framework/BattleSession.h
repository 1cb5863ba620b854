#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/framework/DifficultySetting.h"
#include "platform/framework/fight/TrainingDummy.h"

namespace ringside {

class BattleHudBase;
class Component;
class FightLoop;
class FrameworkSound;
struct FightSounds;
struct BattleSettings;
struct FighterRecord;
struct FightConfig;
struct FightInput;
struct FighterSetup;
struct StageRecord;

// The battle in progress: the fight loop between the two fighters, the HUD copy that
// receives its events while the battle runs, and the pause of the fight's clock. An ended
// battle's fight loop is kept until the next one begins, because the old HUD still holds
// its fighters until it is hidden.
class BattleSession {
 public:
  // The owner's engine gives the fixed-step rate and the fight's seed.
  // The fight's sounds are played through `sound`, by the clip names of `sounds`.
  BattleSession(const Component& owner, FrameworkSound& sound, const FightSounds& sounds);
  ~BattleSession();
  BattleSession(const BattleSession&) = delete;
  BattleSession& operator=(const BattleSession&) = delete;

  // A fight on the battle settings and the computer's difficulty, seeded from the
  // engine's random (or with `seed`), its events going to `hud` (may be null) with `stage`
  // (may be null). In the training room player 2 is the training dummy, and rounds have no
  // end.
  void Begin(const BattleSettings& battle, DifficultyLevel difficulty, const FighterRecord& player1,
             const FighterRecord& player2, const StageRecord* stage, bool player1Cpu,
             bool player2Cpu, BattleHudBase* hud, std::optional<std::uint32_t> seed = {},
             bool training = false);
  // The fight a battle is played with, and a fighter as it enters one.
  static FightConfig ConfigFor(const BattleSettings& battle, DifficultyLevel difficulty,
                               int fixedStepRate);
  static FighterSetup SetupOf(const FighterRecord& record);
  // A hash of everything in the content that changes how fights play: every fighter's
  // setup and the battle's configuration. Two games whose hashes differ cannot play one
  // fight together.
  static std::uint64_t ContentHash(const std::vector<FighterRecord>& fighters,
                                   const BattleSettings& battle, int fixedStepRate);

  // Ends a running battle without events; nothing when none runs.
  void End();
  // Stops or restarts the fight's clock and tells the HUD; nothing without a battle. A
  // network battle's clock never stops (`stopClock` false): only the HUD is told.
  void Pause(bool pause, bool stopClock = true);
  bool IsPaused() const { return paused_; }
  bool IsRunning() const;
  // One fixed step of a running, unpaused fight.
  void FixedStep(const FightInput& player1, const FightInput& player2);

  // The battle in progress (also once it has ended, until another ends it), else null.
  FightLoop* fight() { return fight_.get(); }
  const FightLoop* fight() const { return fight_.get(); }
  BattleHudBase* hud() const { return hud_.Get(); }
  bool IsTraining() const { return training_ && fight_; }
  // The training room's dummy (player 2 of a training battle), kept from one battle to the
  // next.
  TrainingDummy& dummy() { return dummy_; }
  const TrainingDummy& dummy() const { return dummy_; }
  // The player (1 or 2) who won the last battle that ended; 0 before any, and from the
  // start of the next one.
  int lastWinner() const { return lastWinner_; }

 private:
  class Relay;

  const Component& owner_;
  FrameworkSound& sound_;
  const FightSounds& sounds_;
  std::unique_ptr<Relay> relay_;
  std::unique_ptr<FightLoop> fight_;
  std::unique_ptr<FightLoop> endedFight_;  // kept while the old HUD may still read it
  Ref<BattleHudBase> hud_;
  const StageRecord* stage_ = nullptr;
  bool paused_ = false;
  int lastWinner_ = 0;
  bool training_ = false;
  TrainingDummy dummy_;
};

}  // namespace ringside
