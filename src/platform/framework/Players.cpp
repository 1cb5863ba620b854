/*
 * Keeps the mode, the local player and the two controllers consistent, and translates one player's
 * latched presses into a fight input. Presses enter through QueueInput or HoldInput, become
 * readable at Latch and are then read by FightInputOf, so Latch has to run first in a step. Player
 * numbers 1 and 2 map to array slots 0 and 1.
 */
#include "platform/framework/Players.h"

#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/framework/net/LocalAddress.h"
#include "platform/framework/net/NetPlatform.h"

namespace ringside {

void Players::SetModeValue(int mode) {
  if (mode >= 0 && mode <= static_cast<int>(GameMode::NetworkGame))
    mode_ = static_cast<GameMode>(mode);
}

void Players::SetUp(bool player1Cpu, bool player2Cpu, GameMode mode) {
  SetCPU(1, player1Cpu);
  SetCPU(2, player2Cpu);
  mode_ = mode;
  // Outside network play this device's local player is 1 again; a network game keeps the number
  // given to SetLocal, whichever was called first.
  if (mode != GameMode::NetworkGame) local_ = 1;
}

void Players::SetLocal(int player) {
  if (player == 1 || player == 2) local_ = player;
}

bool Players::IsCPU(int player) const {
  if (player != 1 && player != 2) return false;
  return cpu_[static_cast<std::size_t>(player - 1)];
}

void Players::SetCPU(int player, bool cpu) {
  if (player == 1 || player == 2) cpu_[static_cast<std::size_t>(player - 1)] = cpu;
}

namespace {
// Throws because a reference has to be returned and there is no neutral controller to hand out;
// QueueInput and HoldInput check the number first and so ignore bad ones.
std::size_t ControllerSlot(int player) {
  if (player != 1 && player != 2)
    throw std::out_of_range("player must be 1 or 2, got " + std::to_string(player));
  return static_cast<std::size_t>(player - 1);
}
}  // namespace

InputSource& Players::Controller(int player) { return controllers_[ControllerSlot(player)]; }

const InputSource& Players::Controller(int player) const {
  return controllers_[ControllerSlot(player)];
}

void Players::QueueInput(int player, InputKey key) {
  if (player != 1 && player != 2) return;
  // With local player 2 in a network game, a press queued for player 1 goes to controller 2.
  Controller(mode_ == GameMode::NetworkGame ? local_ : player).Queue(key);
}

// Unlike QueueInput, this keeps the given player in a network game too.
void Players::HoldInput(int player, InputKey key, int steps) {
  if (player == 1 || player == 2) Controller(player).Hold(key, steps);
}

void Players::Latch() {
  for (InputSource& controller : controllers_) controller.Latch();
}

FightInput Players::FightInputOf(int player) const {
  const InputSource& in = Controller(player);
  FightInput input;
  input.horizontal = static_cast<int>(in.HorizontalAxisRaw());
  input.vertical = static_cast<int>(in.VerticalAxisRaw());
  input.lightPunch = in.Pressed(InputKey::Attack);
  input.heavyPunch = in.Pressed(InputKey::Special);
  input.lightKick = in.Pressed(InputKey::LightKick);
  input.heavyKick = in.Pressed(InputKey::HeavyKick);
  input.block = in.Pressed(InputKey::Block);
  input.grab = in.Pressed(InputKey::Throw);
  return input;
}

std::string Players::LocalIP() const {
  Engine& engine = owner_.engine();
  // A configured address wins over detection; then the transports are asked, and the interfaces
  // are searched only if both gave nothing.
  std::string ip = engine.settings().Get<std::string>("framework.localIP", "");
  if (!ip.empty()) return ip;
  // Where this machine's transports are reached, else what its interfaces say.
  if (const auto* net = engine.services().Get<NetPlatform>(); net && net->transports)
    ip = net->transports->LocalAddress();
  return ip.empty() ? LocalAddress::Find() : ip;
}

int Players::NetworkPort() const {
  return owner_.engine().settings().Get<int>("framework.networkPort", 7777);
}

}  // namespace ringside
