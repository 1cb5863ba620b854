/*
 * Runs the delay helper on a bare engine, without the framework around it. Four actions are
 * scheduled together on two clocks and the frames are then counted off so that each falls due on a
 * known one. Those tied to a destroyed component must stay silent.
 */
#include <gtest/gtest.h>

#include "RoomFixture.h"
#include "platform/framework/DelayedActions.h"

namespace ringside::testing {
namespace {

class DelayedActionsTest : public RoomFixture {
 protected:
  void SetUp() override {
    RoomFixture::SetUp();
    other = engine->CreateObject("Other")->AddComponent<Canvas>();
  }
  Component* other = nullptr;
};

TEST_F(DelayedActionsTest, EachKindRunsOnceOnItsOwnClockAndEndsWithItsOwner) {
  const DelayedActions delayed(*owner);
  int synchronized = 0, local = 0, orphaned = 0;
  engine->SetTimeScale(0.5);  // a fixed step every other frame, game time at half speed
  delayed.Synchronized([&] { ++synchronized; }, 0.5, nullptr);  // 30 steps
  delayed.Local([&] { ++local; }, 0.25, nullptr);               // 0.25 s of game time
  delayed.Synchronized([&] { ++orphaned; }, 0.1, other);
  delayed.Local([&] { ++orphaned; }, 0.1, other);
  engine->Destroy(&other->gameObject());
  // At half speed 0.25 s of game time takes 30 frames, and 30 fixed steps take 60, hence the 29 +
  // 1 + 29 + 1 split.
  engine->RunFrames(29);
  EXPECT_EQ(local, 0);
  engine->RunFrames(1);
  EXPECT_EQ(local, 1);
  engine->RunFrames(29);
  EXPECT_EQ(synchronized, 0);
  engine->RunFrames(1);
  EXPECT_EQ(synchronized, 1);
  engine->RunFrames(120);
  EXPECT_EQ(synchronized, 1);
  EXPECT_EQ(local, 1);
  EXPECT_EQ(orphaned, 0);
  delayed.Local(nullptr, 0, nullptr);  // no action: nothing scheduled
  engine->RunFrames(1);
}

}  // namespace
}  // namespace ringside::testing
