/*
 * Presses objects through Engine::Tap and counts what arrives, to pin down when a press reaches a
 * component. Each test builds its own Device and Engine, puts TapCounter components on objects,
 * taps them and compares the counters, which add up over the whole test. One test switches a
 * Collider2D off and on again; the other blocks a parent's presses and then looks at its child and
 * at an unrelated object.
 */
#include <gtest/gtest.h>

#include "platform/engine/EngineAll.h"

namespace ringside {
namespace {

struct TapCounter : Component {
  static void Bind(TypeBuilder<TapCounter>&) {}
  int taps = 0;
  void OnPointerDown() override { ++taps; }
};

TEST(Tap, ReachesAnObjectWithoutColliderOrWithAnEnabledOne) {
  Device device;
  Engine engine(EngineConfig{}, Settings{}, device);
  GameObject* plain = engine.CreateObject("Plain");
  auto* plainTaps = plain->AddComponent<TapCounter>();
  GameObject* cube = engine.CreateObject("Cube");
  auto* collider = cube->AddComponent<Collider2D>();
  auto* cubeTaps = cube->AddComponent<TapCounter>();
  engine.Tap(plain);
  engine.Tap(cube);
  collider->SetEnabled(false);
  engine.Tap(cube);  // a disabled collider takes no pointer
  EXPECT_EQ(plainTaps->taps, 1);
  EXPECT_EQ(cubeTaps->taps, 1);
  collider->SetEnabled(true);
  engine.Tap(cube);
  EXPECT_EQ(cubeTaps->taps, 2);
}

// A tree on its way out (a screen fading to the next) takes neither taps nor clicks; the
// rest of the scene still does.
TEST(Tap, ATreeThatBlocksPressesTakesNoTapOrClick) {
  Device device;
  Engine engine(EngineConfig{}, Settings{}, device);
  GameObject* leaving = engine.CreateObject("Leaving");
  GameObject* child = engine.CreateObject("Child");
  child->SetParent(leaving);
  auto* taps = child->AddComponent<TapCounter>();
  auto* button = child->AddComponent<Button>();
  int clicks = 0;
  button->listeners.push_back([&clicks] { ++clicks; });
  GameObject* other = engine.CreateObject("Other");
  auto* otherTaps = other->AddComponent<TapCounter>();
  engine.Tap(child);
  EXPECT_EQ(taps->taps, 1);
  EXPECT_EQ(clicks, 1);
  // The block is set on the parent while the tap and the click go to the child, so it has to reach
  // down the tree. Both counts must stay at the 1 they had before it.
  leaving->BlockPresses();
  engine.Tap(child);
  EXPECT_FALSE(button->Click());
  engine.Tap(other);
  EXPECT_EQ(taps->taps, 1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(otherTaps->taps, 1);
}

}  // namespace
}  // namespace ringside
