/*
 * Checks who receives a key when panels lie over a game screen: the screen, seen as a press in the
 * log, or a control of the view. Each test changes the scene, rebuilds the view so that its focus
 * follows, then sends keys through the controls. An empty log therefore means that the view kept
 * the key.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/FrameworkFixture.h"
#include "platform/engine/InputInjector.h"
#include "view/ScreenControls.h"
#include "view/ScreenView.h"

namespace ringside::testing {
namespace {

class PressLog : public InputInjector {
 public:
  // Drops the player number and copies the text, since a string_view may not outlive the call.
  void Press(int, std::string_view input) override { presses.emplace_back(input); }
  std::vector<std::string> presses;
};

// The view over the shipped game scene, on a screen that reads the keys as player 1's.
class ScreenControlsOnScreensTest : public FrameworkFixture {
 protected:
  // The log is provided before the frames run, and the screen already up is hidden so that the
  // selection screen takes its place. The view is built last, over the finished scene.
  void SetUp() override {
    FrameworkFixture::SetUp();
    engine->services().Provide<InputInjector>(log);
    engine->RunFrames(2);
    framework->SetGameMode(GameMode::VersusMode);
    framework->HideScreen(framework->GetCurrentScreen());
    ShowSelection();
    controls = std::make_unique<ScreenControls>(*engine, view);
    view.Build(*engine);
  }

  // Returns void because a fatal assertion needs it; the frame after showing lets the new screen
  // start.
  void ShowSelection() {
    GameObject* original = engine->PrefabTemplate("CharacterSelectionScreen");
    ASSERT_NE(framework->ShowScreen(Prefab{Ref<GameObject>(original), "CharacterSelectionScreen"}),
              nullptr);
    engine->RunFrames(1);
  }

  // True only when a control outside the game screen has the focus; with no focus at all it is
  // false too.
  bool OwnFocus() const { return view.Focused() && !view.FocusIsTheScreens(); }

  std::shared_ptr<PressLog> log = std::make_shared<PressLog>();
  ScreenView view;
  // Declared after the view it is built with, so it is destroyed first.
  std::unique_ptr<ScreenControls> controls;
};

TEST_F(ScreenControlsOnScreensTest, ASelectionScreenKeepsTheArrowsEnterAndEsc) {
  EXPECT_FALSE(OwnFocus());
  controls->Move(ScreenControls::Direction::Right);
  controls->Confirm();
  controls->Cancel();
  EXPECT_EQ(log->presses, (std::vector<std::string>{"right", "confirm", "cancel"}));
}

TEST_F(ScreenControlsOnScreensTest, TheCoinStoreOverAScreenTakesTheKeysUntilEscTakesItsBack) {
  GameObject* store = engine->Find("/CoinStore");
  ASSERT_NE(store, nullptr);
  store->SetActive(true);
  view.Build(*engine);
  ASSERT_TRUE(OwnFocus());
  EXPECT_EQ(view.Focused()->caption, "Coins for videos");
  controls->Cancel();  // the store's Back
  EXPECT_FALSE(store->activeInHierarchy());
  EXPECT_TRUE(log->presses.empty());
  view.Build(*engine);
  EXPECT_FALSE(OwnFocus());
  // The same key as before, but with the store closed it now reaches the screen.
  controls->Cancel();
  EXPECT_EQ(log->presses, std::vector<std::string>{"cancel"});
}

TEST_F(ScreenControlsOnScreensTest, EscClosesEachPanelThatCoversTheScreen) {
  for (const char* path : {"/Shop", "/Canvas_Chartboost/ChartboostBg"}) {
    GameObject* panel = engine->Find(path);
    ASSERT_NE(panel, nullptr) << path;
    panel->SetActive(true);
    engine->RunFrames(1);
    view.Build(*engine);
    EXPECT_TRUE(OwnFocus()) << path;
    controls->Cancel();
    engine->RunFrames(1);
    EXPECT_FALSE(panel->activeInHierarchy()) << path;
    // Drops the closed panel from the view before the next one opens.
    view.Build(*engine);
  }
  EXPECT_TRUE(log->presses.empty());
}

TEST_F(ScreenControlsOnScreensTest, APanelFocusedWhileNoScreenWasShownLetsTheNextScreenHaveEnter) {
  GameObject* panel = engine->Find("/MoreGames/Panel");
  ASSERT_NE(panel, nullptr);
  panel->SetActive(true);
  // With the screen hidden, the panel gets the focus without competition; the test then shows that
  // it does not hold on to it once a screen returns.
  framework->HideScreen(framework->GetCurrentScreen());
  engine->RunFrames(1);
  view.Build(*engine);
  ASSERT_TRUE(OwnFocus());  // the panel is all there is
  ShowSelection();
  view.Build(*engine);
  EXPECT_FALSE(OwnFocus());
  controls->Confirm();
  EXPECT_EQ(log->presses, std::vector<std::string>{"confirm"});
}

TEST_F(ScreenControlsOnScreensTest, PlayerTwosLettersAreNoControlsKeysWhileTwoPlayOnTheKeyboard) {
  // Enough controls for letters: the shop over the selection screen.
  GameObject* shop = engine->Find("/Shop");
  ASSERT_NE(shop, nullptr);
  shop->SetActive(true);
  engine->RunFrames(1);
  // Rebuilds the view and joins the keys of its items, skipping those that have none.
  auto keys = [&] {
    view.Build(*engine);
    std::string drawn;
    for (const ScreenItem& item : view.Items())
      if (item.key != '\0') drawn += item.key;
    return drawn;
  };
  // The baseline, with player 2 run by the computer: finding 'a' proves that letters are handed
  // out at all, without which the check for two players would pass for nothing.
  framework->SetCPU(2, true);
  const std::string alone = keys();
  ASSERT_NE(alone.find('a'), std::string::npos) << alone;
  framework->SetCPU(2, false);
  const std::string two = keys();
  EXPECT_EQ(two.size(), alone.size()) << "every control keeps a key";
  EXPECT_EQ(two.find_first_of("wasdfghrtyWASDFGHRTY"), std::string::npos) << two;
}

}  // namespace
}  // namespace ringside::testing
