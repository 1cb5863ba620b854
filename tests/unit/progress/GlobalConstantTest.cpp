#include <gtest/gtest.h>

#include <thread>

#include "platform/engine/EngineAll.h"
#include "progress/GlobalConstant.h"

namespace ringside {
namespace {

// The selected tier belongs to the game: a callback of that game on another thread sees
// the game's value, and another game (an engine of its own) has its own.
TEST(GlobalConstantThreadTest, TheSelectedTierIsOneValuePerGameWhateverTheThread) {
  Device device;
  Engine game{EngineConfig{}, Settings{}, device};
  game.MakeCurrent();
  EXPECT_EQ(GlobalConstant::watchVideo(), 1);
  GlobalConstant::watchVideo() = 3;
  int seenElsewhere = 0;
  int otherGame = 0;
  std::thread callback([&] {
    seenElsewhere = GlobalConstant::watchVideo(game);
    Device otherDevice;
    Engine other{EngineConfig{}, Settings{}, otherDevice};
    otherGame = GlobalConstant::watchVideo(other);
  });
  callback.join();
  EXPECT_EQ(seenElsewhere, 3);
  EXPECT_EQ(otherGame, 1);
}

}  // namespace
}  // namespace ringside
