/*
 * Tests the two ways of changing screens. Showing puts a copy up at once and leaves the earlier
 * screen alive, while opening waits for the middle of a fade, calls the switch hook and removes
 * the screen it replaces. The tests count frames to hit the exact switch and hold weak references
 * to see which screens survive.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "RoomFixture.h"
#include "platform/framework/FrameworkScreen.h"
#include "platform/framework/ScreenNavigator.h"

namespace ringside::testing {
namespace {

class ScreenNavigatorTest : public RoomFixture {
 protected:
  void SetUp() override {
    RoomFixture::SetUp();
    // The canvas and the templates are set before the navigator is made over them; the lambda is
    // its switch hook.
    canvas = Ref<GameObject>(engine->CreateObject("Canvas"));
    registry.introScreen = Template("IntroScreen");
    registry.creditsScreen = Template("CreditsScreen");
    nav = std::make_unique<ScreenNavigator>(*owner, canvas, registry, [this] { ++switches; });
  }
  std::string Current() const {
    FrameworkScreen* screen = nav->current();
    return screen ? screen->typeInfo()->name : "none";
  }

  Ref<GameObject> canvas;
  ScreenRegistry registry;
  int switches = 0;
  std::unique_ptr<ScreenNavigator> nav;
};

TEST_F(ScreenNavigatorTest, ShowingTellsTheListenersThenShowsAFreshCopyUnderTheCanvas) {
  std::vector<std::pair<std::string, std::string>> changes;
  const int id = nav->AddListener([&](const FrameworkScreen* previous,
                                      const FrameworkScreen* next) {
    changes.emplace_back(previous ? previous->typeInfo()->name : "none", next->typeInfo()->name);
  });
  Ref<FrameworkScreen> first(nav->Show(registry.introScreen));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->gameObject().parent(), canvas.Get());
  EXPECT_FALSE(first->gameObject().IsTemplate());
  nav->Show(registry.creditsScreen);
  EXPECT_EQ(Current(), "CreditsScreen");
  // Removed before the hide, so the expected changes are just the two shows.
  nav->RemoveListener(id);
  nav->Hide(nav->current());
  EXPECT_EQ(Current(), "none");
  engine->RunFrames(1);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"none", "IntroScreen"}, {"IntroScreen", "CreditsScreen"}};
  EXPECT_EQ(changes, expected);
  EXPECT_TRUE(first) << "showing does not hide the screen before it";
}

TEST_F(ScreenNavigatorTest, OpeningSwitchesAtBlackAfterHalfTheFadeRunningTheSwitchHook) {
  nav->Show(registry.introScreen);
  Ref<FrameworkScreen> intro(nav->current());
  // A fade of 2 s is black after 1 s, which is frame 60; at frame 59 the old screen must still be
  // current.
  nav->OpenSlot(&ScreenRegistry::creditsScreen, 2.0, "Credits");
  engine->SetTimeScale(0);  // the fade runs on real time
  engine->RunFrames(59);
  EXPECT_EQ(Current(), "IntroScreen");
  EXPECT_EQ(switches, 0);
  engine->RunFrames(1);
  EXPECT_EQ(Current(), "CreditsScreen");
  EXPECT_EQ(switches, 1);
  EXPECT_NEAR(nav->fade().Alpha(*engine), 1.0f, 1e-4);
  engine->RunFrames(1);
  // One frame after the switch the replaced screen is destroyed, unlike after a plain show.
  EXPECT_FALSE(intro);
  // The slot is read at black: emptied meanwhile, the error and no screen.
  nav->OpenSlot(&ScreenRegistry::introScreen, 0, "Intro");
  // Even with no fade the switch waits for the next frame, which leaves room to empty the slot
  // here.
  registry.introScreen = Prefab{};
  engine->RunFrames(1);
  EXPECT_EQ(Current(), "none");
  EXPECT_EQ(LastLog(),
            "Intro Screen not found! Make sure you have set the prefab correctly in the Global "
            "Editor");
  // The hook ran for this switch too, although no screen came up.
  EXPECT_EQ(switches, 2);
}

TEST_F(ScreenNavigatorTest, ATemplateWithoutAScreenShowsNothingAndAnOpeningEndsWithItsOwner) {
  nav->Show(registry.introScreen);
  // A failed show leaves the current screen in place.
  EXPECT_EQ(nav->Show(Template("ShopPanel")), nullptr);
  EXPECT_EQ(LastLog(), "The template ShopPanel has no screen component");
  EXPECT_EQ(Current(), "IntroScreen");

  nav->Open(&registry.creditsScreen, 1.0, "unused");
  // Black would come at frame 30. The intro hangs under the canvas, a separate object, so it
  // outlives the owner.
  engine->Destroy(&owner->gameObject());
  engine->RunFrames(60);
  EXPECT_EQ(switches, 0);
  EXPECT_EQ(Current(), "IntroScreen");
}

}  // namespace
}  // namespace ringside::testing
