/*
 * Checks who drives each player, how the game mode is set, and how queued presses become fight
 * input. Presses wait until Latch, which makes them the input of one step; the next Latch drops
 * them. Players are numbered 1 and 2: for other numbers the setters do nothing, while asking for a
 * controller or its input throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "RoomFixture.h"
#include "platform/framework/Players.h"

namespace ringside::testing {
namespace {

using PlayersTest = RoomFixture;

TEST_F(PlayersTest, ModesAndWhoTheComputerDrives) {
  Players players(*owner);
  EXPECT_EQ(players.mode(), GameMode::None);
  EXPECT_FALSE(players.IsCPU(1));
  EXPECT_TRUE(players.IsCPU(2)) << "player 2 starts as the computer";
  players.SetUp(true, false, GameMode::TrainingRoom);
  EXPECT_TRUE(players.IsCPU(1));
  EXPECT_FALSE(players.IsCPU(2));
  EXPECT_EQ(players.mode(), GameMode::TrainingRoom);
  players.SetCPU(3, true);
  EXPECT_FALSE(players.IsCPU(3));
  // 4 is the highest mode value accepted; 5 and -1 leave the mode as it was.
  players.SetModeValue(4);
  EXPECT_EQ(players.mode(), GameMode::NetworkGame);
  players.SetModeValue(5);
  players.SetModeValue(-1);
  EXPECT_EQ(players.mode(), GameMode::NetworkGame);
  EXPECT_EQ(players.local(), 1);
  EXPECT_FALSE(players.LocalIP().empty()) << "this machine's address, or the loopback one";
  EXPECT_EQ(players.NetworkPort(), 7777);
}

TEST_F(PlayersTest, QueuedPressesCountFromTheNextStepForThatPlayerOnly) {
  Players players(*owner);
  players.QueueInput(1, InputKey::Right);
  players.QueueInput(1, InputKey::Attack);
  players.QueueInput(2, InputKey::Block);
  players.QueueInput(3, InputKey::Confirm);  // no such player: ignored
  EXPECT_FALSE(players.Controller(1).HorizontalAxisPressed());
  players.Latch();
  const FightInput p1 = players.FightInputOf(1);
  const FightInput p2 = players.FightInputOf(2);
  EXPECT_EQ(p1.horizontal, 1);
  // The menu-style Attack key reaches the fight as a light punch.
  EXPECT_TRUE(p1.lightPunch);
  EXPECT_FALSE(p1.block);
  EXPECT_TRUE(p2.block);
  EXPECT_EQ(p2.horizontal, 0);
  // Nothing was queued since the last Latch, so the punch must not repeat.
  players.Latch();
  EXPECT_FALSE(players.FightInputOf(1).lightPunch);
  EXPECT_THROW(players.Controller(0), std::out_of_range);
  EXPECT_THROW(players.FightInputOf(3), std::out_of_range);
}

}  // namespace
}  // namespace ringside::testing
