/*
 * Checks the moving scene components frame by frame, and the helpers that convert screen sizes and
 * switch objects. RunFrames advances the engine by a fixed step, so expected angles follow from
 * the frame count and not from the clock. The AppController_Vantor functions are static and take
 * no engine, so each of their tests first builds an Engine with the settings it needs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/engine/EngineAll.h"
#include "scene/AppController_Vantor.h"
#include "scene/Floating.h"
#include "scene/roatation.h"

namespace ringside {
namespace {

class SceneMotion : public ::testing::Test {
 protected:
  Device device;
  // Uses device in its initialiser, so device has to be declared above it.
  Engine engine{EngineConfig{}, Settings{}, device};  // 60 frames per second
};

TEST_F(SceneMotion, FloatingWithSpeedTwoCompletesACycleInPiSeconds) {
  GameObject* buoy = engine.CreateObject("Buoy");
  buoy->position = {1.0f, 2.0f, 3.0f};
  auto* floating = buoy->AddComponent<Floating>();
  floating->speed = 2.0f;
  floating->Length = 0.5f;
  // The frame in which pi seconds have passed wraps the angle back to near zero.
  const int framesPerCycle = static_cast<int>(std::ceil(std::numbers::pi * 60.0));
  float highest = 0.0f;
  // Covers frames 1 to 188, all before the wrap: at 2/60 radians a frame, the last reaches 6.267,
  // just under two pi.
  for (int frame = 1; frame < framesPerCycle; ++frame) {
    engine.RunFrames(1);
    EXPECT_NEAR(floating->currentAngle, frame * 2.0f / 60.0f, 1e-4f) << "frame " << frame;
    EXPECT_NEAR(buoy->position.y, 2.0f + std::sin(frame * 2.0f / 60.0f) * 0.5f, 1e-4f);
    highest = std::max(highest, buoy->position.y);
  }
  // The peak is at a quarter turn, and frame 47 comes close enough with 1.567 radians. The height
  // there is the starting 2.0 plus the length 0.5.
  EXPECT_NEAR(highest, 2.5f, 1e-3f);
  engine.RunFrames(1);
  // Frame 189 reaches 6.3, which leaves about 0.017 after two pi is taken off. The angle keeps
  // this remainder and doesn't restart at 0, so the motion has no jump.
  const float wrapped = framesPerCycle * 2.0f / 60.0f - Floating::kTwoPi;
  EXPECT_NEAR(floating->currentAngle, wrapped, 1e-4f);
  EXPECT_NEAR(buoy->position.y, 2.0f + std::sin(wrapped) * 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(buoy->position.x, 1.0f);
  EXPECT_FLOAT_EQ(buoy->position.z, 3.0f);
}

TEST_F(SceneMotion, FloatingScalesItsDirectionToLengthOne) {
  GameObject* gull = engine.CreateObject("Gull");
  auto* floating = gull->AddComponent<Floating>();
  EXPECT_FLOAT_EQ(floating->direction.y, 1.0f);  // created with the default, up
  floating->direction = {3.0f, 4.0f, 0.0f};
  // Awake does the scaling, so it is called by hand after the direction changes. The vector (3, 4,
  // 0) has length 5, which gives 0.6 and 0.8.
  floating->Awake();
  EXPECT_FLOAT_EQ(floating->direction.x, 0.6f);
  EXPECT_FLOAT_EQ(floating->direction.y, 0.8f);
}

TEST_F(SceneMotion, RoatationTurnsAHundredDegreesASecondByDefault) {
  GameObject* fan = engine.CreateObject("Fan");
  fan->AddComponent<roatation>();
  // Thirty frames are half a second, hence 50 degrees.
  engine.RunFrames(30);
  EXPECT_NEAR(fan->rotationZ, 50.0f, 1e-3f);
  engine.RunFrames(270);  // 500 degrees in all: one turn and 140
  EXPECT_NEAR(fan->rotationZ, 140.0f, 1e-2f);
}

TEST(AppControllerVantor, ConvertsBetweenReferenceAndScreenPixels) {
  Device device;
  Settings settings;
  settings.Set("display.width", 1920);
  settings.Set("display.height", 1080);
  Engine engine(EngineConfig{}, settings, device);
  // The factor is 1.5 on both axes, from a reference layout of 1280 by 720. The getM functions
  // multiply by it and the getR functions divide.
  EXPECT_FLOAT_EQ(AppController_Vantor::getMWidth(640.0f), 960.0f);
  EXPECT_FLOAT_EQ(AppController_Vantor::getMHeight(360.0f), 540.0f);
  EXPECT_FLOAT_EQ(AppController_Vantor::getRWidth(960.0f), 640.0f);
  EXPECT_FLOAT_EQ(AppController_Vantor::getRHeight(540.0f), 360.0f);
}

TEST(AppControllerVantor, AMissingOrZeroScreenSizeIsTheReferenceLayout) {
  Device device;
  Settings settings;
  // The width is left unset and the height is zero, so one engine covers both cases. Each must
  // fall back to a factor of 1, without dividing by zero.
  settings.Set("display.height", 0);
  Engine engine(EngineConfig{}, settings, device);
  EXPECT_FLOAT_EQ(AppController_Vantor::getMWidth(640.0f), 640.0f);
  EXPECT_FLOAT_EQ(AppController_Vantor::getRHeight(360.0f), 360.0f);
}

TEST(AppControllerVantor, SwitchesObjectsAndColliders) {
  Device device;
  Engine engine(EngineConfig{}, Settings{}, device);
  GameObject* a = engine.CreateObject("A");
  GameObject* b = engine.CreateObject("B");
  auto* collider = b->AddComponent<Collider2D>();
  // Despite the name, the flag is the new state: false switches the objects off and true switches
  // them on. A null entry in the list is skipped.
  AppController_Vantor::ButtonsOff({a, b, nullptr}, false);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  AppController_Vantor::ButtonsOff({a, b}, true);
  // Object A has no collider, so this also shows that such objects are passed over.
  AppController_Vantor::CollidersOff({a, b}, false);
  EXPECT_FALSE(collider->enabled());
  AppController_Vantor::CollidersOff({b}, true);
  EXPECT_TRUE(collider->enabled());
}

}  // namespace
}  // namespace ringside
