/*
 * Pins down how a delay in seconds becomes a moment to act. A table feeds the conversion from
 * seconds to whole steps directly; the other tests schedule lambdas on the framework, drive the
 * engine by exact frame counts and read a captured counter just before and just after the action
 * is due. Both clocks are covered, fixed steps and game time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "FrameworkFixture.h"

namespace ringside::testing {
namespace {

TEST(SynchronizedDelaySteps, RoundsDownToWholeFixedSteps) {
  struct Case {
    double seconds;
    int rate;
    std::int64_t steps;
  };
  // 0.016 s at 60 is 0.96 of a step and gives 0, yet 0.58 s at 50 must give 29, so plain
  // truncation would fail. Negative, NaN and zero-rate input all give 0 steps.
  const Case cases[] = {
      {0.8, 60, 48},  {0.58, 50, 29},  // 0.58 x 50 is 28.99.. in binary: still 29
      {0.1, 60, 6},   {3.0, 60, 180}, {1.0 / 60, 60, 1},
      {0.016, 60, 0},  // 0.96 steps
      {0.05, 60, 3},  {0.8, 30, 24},  {2.5, 50, 125},
      {0.0, 60, 0},   {-1.0, 60, 0},  {std::numeric_limits<double>::quiet_NaN(), 60, 0},
      {1.0, 0, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(FightFramework::SynchronizedDelaySteps(c.seconds, c.rate), c.steps)
        << c.seconds << " s at " << c.rate << " steps per second";
}

using DelayedActionTest = FrameworkFixture;

TEST_F(DelayedActionTest, SynchronizedActionCountsFixedStepsNotFrames) {
  int fired = 0;
  // Half speed: a fixed step every other frame, so 0.8 s (48 steps) takes 96 frames.
  engine->SetTimeScale(0.5);
  framework->DelaySynchronizedAction([&] { ++fired; }, 0.8);
  // 95 frames at half speed hold only 47 fixed steps; frame 96 brings the 48th.
  engine->RunFrames(95);
  EXPECT_EQ(fired, 0);
  engine->RunFrames(1);
  EXPECT_EQ(fired, 1);
  engine->RunFrames(200);
  EXPECT_EQ(fired, 1) << "runs once";
}

TEST_F(DelayedActionTest, ZeroDelayRunsAtTheNextFixedStep) {
  int fired = 0;
  framework->DelaySynchronizedAction([&] { ++fired; }, 0);
  framework->DelaySynchronizedAction([&] { ++fired; }, 0.01);  // below one step
  EXPECT_EQ(fired, 0);
  engine->RunFrames(1);
  EXPECT_EQ(fired, 2);
}

TEST_F(DelayedActionTest, ActionsEndWithTheirOwner) {
  int fired = 0;
  GameObject* owner = engine->CreateObject("Owner");
  auto* screen = owner->AddComponent<FrameworkScreen>();
  framework->DelaySynchronizedAction([&] { ++fired; }, 0.5, screen);
  framework->DelayLocalAction([&] { ++fired; }, 0.5, screen);
  // The owner goes before either 0.5 s delay is up, so neither kind may fire during the two
  // seconds that follow.
  engine->Destroy(owner);
  engine->Advance(2);
  EXPECT_EQ(fired, 0);
}

TEST_F(DelayedActionTest, LocalActionFollowsGameTime) {
  int fired = 0;
  engine->SetTimeScale(0.5);
  framework->DelayLocalAction([&] { ++fired; }, 0.5);  // one real second at half speed
  engine->RunFrames(59);
  EXPECT_EQ(fired, 0);
  engine->RunFrames(1);
  EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace ringside::testing
