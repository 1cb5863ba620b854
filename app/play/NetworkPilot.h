#pragma once

#include <cstdint>
#include <string>

namespace ringside {

class Engine;

// Plays one network match unattended from the main menu, as a player would press through
// it: Network, then Host (or Join and the host's address), a fighter, the stage (the
// host), and the battle by the computer. Act() once per frame; it reports where it is.
// Used by `play --auto --host` and `--join`, and by scripts for the other machine.
class NetworkPilot {
 public:
  enum class Role { Host, Join };
  enum class State { Going, Finished, Failed };

  // `matches` in a row: after each but the last it asks for the rematch.
  NetworkPilot(Role role, std::string address, int matches = 1)
      : role_(role), address_(std::move(address)), matches_(matches) {}

  State Act(Engine& engine);
  State state() const { return state_; }
  // What went wrong, for a failed run.
  const std::string& failure() const { return failure_; }
  // The last match's line ("network match: ..."), once one ended.
  const std::string& result() const { return result_; }
  int matchesPlayed() const { return played_; }

 private:
  Role role_;
  std::string address_;
  int matches_;
  int played_ = 0;
  State state_ = State::Going;
  std::string failure_;
  std::string result_;
  std::string seen_;  // the last match line taken
  std::uint64_t frame_ = 0;
  std::uint64_t nextPress_ = 0;  // frames between two presses, as a player's
  std::uint64_t endedAt_ = 0;
  int joins_ = 0;
  int selectPresses_ = 0;
};

}  // namespace ringside
