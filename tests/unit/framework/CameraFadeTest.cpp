/*
 * Checks when a screen change takes effect during the camera fade and what happens to the old
 * screen. A Start call only requests the change; running frames darkens the picture, swaps the
 * screens at full black and brightens it again. Frame counts at 60 per second pin the moment of
 * the swap.
 */
#include <gtest/gtest.h>

#include "FrameworkFixture.h"

namespace ringside::testing {
namespace {

class CameraFadeTest : public FrameworkFixture {
 protected:
  void SetUp() override {
    FrameworkFixture::SetUp();
    engine->RunFrames(2);  // application start: the intro, with fade time 0
    ASSERT_EQ(CurrentScreen(), "IntroScreen");
  }
  float Alpha() const { return framework->cameraFade().Alpha(*engine); }
};

TEST_F(CameraFadeTest, DefaultFadeSwitchesAtBlackAfterHalfTheDuration) {
  // 2 seconds are 120 frames, 60 to black and 60 back. After 30 the fade is half dark, after 59
  // the old screen is still there, and frame 60 swaps.
  framework->StartMainMenuScreen();  // the registry's default: 2 seconds
  engine->RunFrames(30);
  EXPECT_NEAR(Alpha(), 0.5f, 1e-4);
  EXPECT_EQ(CurrentScreen(), "IntroScreen");
  engine->RunFrames(29);
  EXPECT_EQ(CurrentScreen(), "IntroScreen");
  engine->RunFrames(1);
  EXPECT_EQ(CurrentScreen(), "MainMenuScreen");
  EXPECT_NEAR(Alpha(), 1.0f, 1e-4);
  engine->RunFrames(30);
  EXPECT_NEAR(Alpha(), 0.5f, 1e-4);
  engine->RunFrames(30);
  EXPECT_NEAR(Alpha(), 0.0f, 1e-4);
  EXPECT_FALSE(framework->cameraFade().IsFading(*engine));
}

TEST_F(CameraFadeTest, FadeTimeZeroSwitchesAtTheNextFrameWithoutAVisibleFade) {
  framework->StartMainMenuScreen(0);
  EXPECT_EQ(CurrentScreen(), "IntroScreen");
  engine->RunFrames(1);
  EXPECT_EQ(CurrentScreen(), "MainMenuScreen");
  EXPECT_NEAR(Alpha(), 0.0f, 1e-4);
}

TEST_F(CameraFadeTest, RegistryDefaultAndStoppedGameTime) {
  framework->screens.defaultFadeDuration = 1;
  // The fade must run on time that the time scale does not touch. With a duration of 1 second the
  // swap falls on frame 30.
  engine->SetTimeScale(0);  // a stopped game still changes screens
  framework->StartCreditsScreen();
  engine->RunFrames(29);
  EXPECT_EQ(CurrentScreen(), "IntroScreen");
  engine->RunFrames(1);
  EXPECT_EQ(CurrentScreen(), "CreditsScreen");
}

TEST_F(CameraFadeTest, EachShowingIsAFreshCopyAndTheOldOneIsGone) {
  // The reference does not keep the screen alive; it turns false when the copy is destroyed.
  Ref<FrameworkScreen> intro(framework->GetCurrentScreen());
  std::vector<std::pair<std::string, std::string>> changes;
  framework->AddScreenChangedListener([&](const FrameworkScreen* previous,
                                          const FrameworkScreen* next) {
    // The names are copied into strings, since the screens themselves may be gone when the list is
    // compared.
    changes.emplace_back(previous ? previous->typeInfo()->name : "none", next->typeInfo()->name);
  });
  framework->StartMainMenuScreen(0);
  engine->RunFrames(1);
  Ref<FrameworkScreen> first(framework->GetCurrentScreen());
  // Asking for the screen already shown must still build a new copy, so the first one is destroyed
  // as well.
  framework->StartMainMenuScreen(0);
  engine->RunFrames(1);
  EXPECT_FALSE(intro);
  EXPECT_FALSE(first);
  ASSERT_NE(framework->GetCurrentScreen(), nullptr);
  EXPECT_EQ(framework->GetCurrentScreen()->gameObject().parent(), framework->canvas.Get());
  // Hiding comes first, so the listeners see no previous screen left.
  const std::vector<std::pair<std::string, std::string>> expected = {{"none", "MainMenuScreen"},
                                                                     {"none", "MainMenuScreen"}};
  EXPECT_EQ(changes, expected);
}

}  // namespace
}  // namespace ringside::testing
