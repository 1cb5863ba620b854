/*
 * Taps objects through the engine and counts the OnPointerDown calls that arrive, showing that an
 * object needs no collider to be tapped but that a disabled one blocks the tap.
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
  // Three taps were sent, one to the plain object and two to the cube, whose second came with the
  // collider off.
  EXPECT_EQ(plainTaps->taps, 1);
  EXPECT_EQ(cubeTaps->taps, 1);
  collider->SetEnabled(true);
  engine.Tap(cube);
  EXPECT_EQ(cubeTaps->taps, 2);
}

}  // namespace
}  // namespace ringside
