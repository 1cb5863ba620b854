#pragma once

#include <array>
#include <string>

#include "platform/framework/GameMode.h"
#include "platform/framework/InputSource.h"
#include "platform/framework/fight/FightInput.h"

namespace ringside {

class Component;

// Who plays: the game mode, the player this device controls, which players the computer
// drives, and both players' input sources, sampled once per fixed step. Players are
// numbered 1 and 2.
class Players {
 public:
  // The owner's engine settings give the network address and port.
  explicit Players(const Component& owner) : owner_(owner) {}

  GameMode mode() const { return mode_; }
  void SetMode(GameMode mode) { mode_ = mode; }
  // The mode by its number (0 none .. 4 network); other numbers are ignored.
  void SetModeValue(int mode);
  // The main menu's modes: who the computer drives, then the mode.
  void SetUp(bool player1Cpu, bool player2Cpu, GameMode mode);

  int local() const { return local_; }
  // The player this device controls in a network game (1 or 2; others are ignored).
  void SetLocal(int player);
  bool IsCPU(int player) const;  // false for any other number
  void SetCPU(int player, bool cpu);

  // Player 1 or 2; any other number is std::out_of_range.
  InputSource& Controller(int player);
  const InputSource& Controller(int player) const;
  // The press counts during the next fixed step (player 1 or 2; others are ignored). In a
  // network game every press of this device is the local player's.
  void QueueInput(int player, InputKey key);
  // The key is held by that player through the next `steps` fixed steps.
  void HoldInput(int player, InputKey key, int steps);
  // Start of a fixed step: each player's queued presses become this step's.
  void Latch();
  // What a player's presses this step ask of the fight.
  FightInput FightInputOf(int player) const;

  std::string LocalIP() const;
  int NetworkPort() const;

 private:
  const Component& owner_;
  GameMode mode_ = GameMode::None;
  int local_ = 1;
  std::array<bool, 2> cpu_{false, true};
  std::array<InputSource, 2> controllers_{};
};

}  // namespace ringside
