#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/framework/fight/FightInput.h"
#include "platform/framework/net/Replay.h"

namespace ringside {

class Engine;
class FightLoop;

// The framework's local replays: a battle recorded as it is fought (when the settings ask
// for it), saved among the data folder's replays at its end; and a replay played back, its
// inputs given to the fight step by step in place of the players', and at its end whether
// it was the same fight as recorded.
class ReplayDeck {
 public:
  // Records the battle that begins (the replay's header filled but for the inputs).
  void Record(Replay header);
  // This step's inputs, as given to the fight.
  void Add(const FightInput& p1, const FightInput& p2);
  // The recorded battle has ended: saved, its path logged. Nothing when none is recorded.
  void Finish(Engine& engine, const FightLoop& fight, const std::string& dataDir);
  // Drops a recording (the battle did not end).
  void Drop() { recording_.reset(); }

  // Plays `replay` from the next battle on.
  void Play(std::shared_ptr<const Replay> replay);
  const Replay* playing() const { return playing_.get(); }
  // The replay's inputs for this step (none once they have run out).
  void Next(FightInput& p1, FightInput& p2);
  // The played battle has ended (once): logs "replay: the same fight ..." or "replay: not
  // the same fight ...", and gives that line.
  std::optional<std::string> Ended(Engine& engine, const FightLoop& fight);
  // Whether the played battle has ended, and was the same fight as recorded.
  bool Ended() const { return reported_; }
  bool Matched() const { return matched_; }

 private:
  std::optional<Replay> recording_;
  std::shared_ptr<const Replay> playing_;
  std::size_t step_ = 0;
  bool reported_ = false;
  bool matched_ = false;
};

}  // namespace ringside
