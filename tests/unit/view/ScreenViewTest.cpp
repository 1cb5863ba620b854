#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/AdBackend.h"
#include "platform/ads/AdSimulator.h"
#include "platform/engine/EngineAll.h"
#include "platform/engine/InputInjector.h"
#include "scene/WayBack.h"
#include "view/ScreenControls.h"
#include "view/ScreenView.h"

namespace ringside {
namespace {

// Player 1's presses as the framework would get them.
class PressLog : public InputInjector {
 public:
  void Press(int, std::string_view input) override { presses.emplace_back(input); }
  std::vector<std::string> presses;
};

// A menu canvas with a title, a labelled button, a picture button, a decoration picture, a
// toggle and a slider; an overlay panel above it (smaller than the screen) and a shop that
// fills the screen open on demand.
class ScreenViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    menu = engine.CreateObject("Menu");
    menu->AddComponent<Canvas>()->sortingOrder = 0;
    engine.CreateObject("Title", menu)->AddComponent<Text>()->text = "Main Menu";
    play = AddButton(menu, "PlayButton", "Play");
    GameObject* portrait = engine.CreateObject("Portrait", menu);
    portrait->AddComponent<Button>();
    auto* image = portrait->AddComponent<Image>();
    image->picture = "portrait_small_kaito";
    image->caption = "Kaito";
    engine.CreateObject("Frame", menu)->AddComponent<Image>()->picture = "frame";  // decoration
    GameObject* music = engine.CreateObject("MusicToggle", menu);
    toggle = music->AddComponent<Toggle>();
    engine.CreateObject("Label", music)->AddComponent<Text>()->text = "Music";
    GameObject* volume = engine.CreateObject("VolumeSlider", menu);
    slider = volume->AddComponent<Slider>();
    engine.CreateObject("Label", volume)->AddComponent<Text>()->text = "Volume";

    overlay = engine.CreateObject("Overlay");
    overlay->AddComponent<Canvas>()->sortingOrder = 20;
    // The panel is itself a button, at the top of its layer.
    overlay->AddComponent<Button>();
    overlay->AddComponent<RectTransform>()->sizeDelta = {1100, 560};
    engine.CreateObject("Title", overlay)->AddComponent<Text>()->text = "More Games";
    AddButton(overlay, "Close", "Close");
    overlay->SetActive(false);

    shop = engine.CreateObject("Shop");
    shop->AddComponent<Canvas>()->sortingOrder = 30;
    auto* backdrop = engine.CreateObject("Background", shop)->AddComponent<RectTransform>();
    backdrop->anchorMin = {0, 0};
    backdrop->anchorMax = {1, 1};
    backdrop->gameObject().AddComponent<Image>()->picture = "menu_background";
    buy = AddButton(shop, "Buy", "Buy");
    AddButton(shop, "ShopClose", "Close shop");
    shop->SetActive(false);
  }

  Button* AddButton(GameObject* parent, const char* name, const char* label) {
    GameObject* object = engine.CreateObject(name, parent);
    auto* button = object->AddComponent<Button>();
    engine.CreateObject("Label", object)->AddComponent<Text>()->text = label;
    return button;
  }

  const ScreenItem& Item(const char* caption) {
    for (const ScreenItem& item : view.Items())
      if (item.caption == caption) return item;
    ADD_FAILURE() << "no item \"" << caption << "\"";
    static const ScreenItem none;
    return none;
  }

  Device device;
  Engine engine{EngineConfig{}, Settings{}, device};
  std::shared_ptr<AdBackend> ads = std::make_shared<AdBackend>(Settings{});
  ScreenView view{ads};
  ScreenControls controls{engine, view, ads};
  GameObject* menu = nullptr;
  GameObject* overlay = nullptr;
  GameObject* shop = nullptr;
  Button* play = nullptr;
  Button* buy = nullptr;
  Toggle* toggle = nullptr;
  Slider* slider = nullptr;
};

TEST_F(ScreenViewTest, ListsWhatAPlayerReadsWithNoObjectNames) {
  EXPECT_TRUE(view.Build(engine));
  std::vector<std::string> captions;
  std::vector<std::string> decorations;
  for (const ScreenItem& item : view.Items())
    (item.kind == ItemKind::Decoration ? decorations : captions)
        .push_back(item.kind == ItemKind::Decoration ? item.picture : item.caption);
  // Labels are not listed twice; the decoration picture is there to be drawn, not read.
  EXPECT_EQ(captions, (std::vector<std::string>{"Main Menu", "Play", "Kaito", "Music", "Volume"}));
  EXPECT_EQ(decorations, (std::vector<std::string>{"frame"}));
  EXPECT_EQ(Item("Kaito").kind, ItemKind::Button);
  EXPECT_EQ(Item("Kaito").picture, "portrait_small_kaito");
  EXPECT_EQ(Item("Music").kind, ItemKind::Toggle);
  EXPECT_EQ(Item("Volume").kind, ItemKind::Slider);
  EXPECT_EQ(Item("Main Menu").key, '\0');
}

TEST_F(ScreenViewTest, RectanglesAreTheContentsLayoutScaledToTheScreen) {
  // Without a screen registry the canvas has the default reference of 1920 x 1080.
  auto* rect = play->gameObject().AddComponent<RectTransform>();
  rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};  // the top left corner
  rect->anchoredPosition = {60, -90};
  rect->sizeDelta = {600, 150};
  view.SetScreenSize(1280, 720);
  view.Build(engine);
  EXPECT_FLOAT_EQ(view.Scale(), 2.0f / 3);
  const ScreenRect at = Item("Play").rect;
  EXPECT_FLOAT_EQ(at.x, 40);
  EXPECT_FLOAT_EQ(at.y, 60);
  EXPECT_FLOAT_EQ(at.width, 400);
  EXPECT_FLOAT_EQ(at.height, 100);
  // A widget without a rect transform is a point at its parent's centre.
  EXPECT_EQ(Item("Main Menu").rect, (ScreenRect{640, 360, 0, 0}));

  // A wider window: the same factor on both axes, and the corner stays a corner.
  view.SetScreenSize(2560, 720);
  EXPECT_TRUE(view.Build(engine));
  const ScreenRect wide = Item("Play").rect;
  EXPECT_FLOAT_EQ(wide.width / wide.height, 4.0f);
  EXPECT_FLOAT_EQ(wide.x, 60 * view.Scale());
  EXPECT_FLOAT_EQ(wide.y, 90 * view.Scale());
  EXPECT_GT(view.Scale(), 2.0f / 3);
}

TEST_F(ScreenViewTest, AScreenKeepsItsKeysWhenAnOverlayOpensAndTheOverlayIsPressable) {
  view.Build(engine);
  const char playKey = Item("Play").key;
  const char volumeKey = Item("Volume").key;
  EXPECT_EQ(playKey, '1');
  overlay->SetActive(true);
  EXPECT_TRUE(view.Build(engine));
  ASSERT_EQ(view.Layers().size(), 2u);
  EXPECT_EQ(view.Layers()[1].sortingOrder, 20);  // bottom layer first
  EXPECT_EQ(Item("Play").key, playKey);
  EXPECT_EQ(Item("Volume").key, volumeKey);
  const ScreenItem& panel = Item("More Games");
  EXPECT_EQ(panel.kind, ItemKind::Button);
  EXPECT_NE(panel.key, '\0');
  EXPECT_NE(Item("Close").key, '\0');
  EXPECT_NE(Item("Close").key, panel.key);
}

TEST_F(ScreenViewTest, ALayerThatFillsTheScreenCoversTheOnesBelowUntilItCloses) {
  int clicks = 0;
  play->listeners.push_back([&] { ++clicks; });
  int bought = 0;
  buy->listeners.push_back([&] { ++bought; });
  overlay->SetActive(true);
  view.Build(engine);
  controls.PressKey(Item("Volume").key);  // the menu's own focus
  view.Build(engine);
  const char playKey = Item("Play").key;
  const char panelCloseKey = Item("Close").key;

  shop->SetActive(true);
  EXPECT_TRUE(view.Build(engine));
  ASSERT_EQ(view.Layers().size(), 3u);
  EXPECT_TRUE(view.Layers()[0].covered);  // the menu
  EXPECT_TRUE(view.Layers()[1].covered);  // the panel under the shop
  EXPECT_FALSE(view.Layers()[2].covered);
  // Nothing under the shop has a key or the focus; the shop's keys come after theirs.
  EXPECT_EQ(Item("Play").key, '\0');
  EXPECT_EQ(Item("Close").key, '\0');
  EXPECT_FALSE(controls.PressKey(playKey));
  EXPECT_FALSE(controls.PressKey(panelCloseKey));
  EXPECT_GT(Item("Buy").key, panelCloseKey);
  EXPECT_TRUE(Item("Buy").focused);
  // Enter and the arrows act in the shop, never on the screen under it.
  controls.Confirm();
  EXPECT_EQ(bought, 1);
  controls.Move(ScreenControls::Direction::Down);
  view.Build(engine);
  EXPECT_TRUE(Item("Close shop").focused);
  EXPECT_EQ(clicks, 0);

  shop->SetActive(false);
  view.Build(engine);
  EXPECT_EQ(Item("Play").key, playKey);
  EXPECT_EQ(Item("Close").key, panelCloseKey);
  EXPECT_TRUE(Item("Volume").focused);  // given back
  EXPECT_FALSE(view.Layers()[0].covered);
}

TEST_F(ScreenViewTest, AnUnchangedScreenIsNoChangeAndALabelChangeIs) {
  EXPECT_TRUE(view.Build(engine));
  EXPECT_FALSE(view.Build(engine));
  menu->FindChild("Title")->GetComponent<Text>()->text = "Menu";
  EXPECT_TRUE(view.Build(engine));
  EXPECT_FALSE(view.Build(engine));
  play->locked = true;
  EXPECT_TRUE(view.Build(engine));
  EXPECT_TRUE(Item("Play").locked);
  play->interactable = false;
  EXPECT_TRUE(view.Build(engine));
  EXPECT_FALSE(Item("Play").interactable);
}

TEST_F(ScreenViewTest, KeysPressButtonsFlipTogglesAndFocusSliders) {
  int clicks = 0;
  play->listeners.push_back([&] { ++clicks; });
  view.Build(engine);
  const ScreenItem* focusBefore = view.Focused();
  EXPECT_TRUE(controls.PressKey(Item("Play").key));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(view.Focused(), focusBefore);  // a button press leaves the focus alone

  EXPECT_TRUE(controls.PressKey(Item("Music").key));
  EXPECT_TRUE(toggle->isOn());
  view.Build(engine);
  EXPECT_TRUE(Item("Music").focused);

  EXPECT_TRUE(controls.PressKey(Item("Volume").key));
  view.Build(engine);
  EXPECT_TRUE(Item("Volume").focused);
  EXPECT_FALSE(Item("Music").focused);
  controls.Move(ScreenControls::Direction::Right);
  controls.Move(ScreenControls::Direction::Right);
  EXPECT_FLOAT_EQ(slider->value(), 0.2f);
  controls.Move(ScreenControls::Direction::Left);
  EXPECT_FLOAT_EQ(slider->value(), 0.1f);
  EXPECT_FALSE(controls.PressKey('q'));
}

TEST_F(ScreenViewTest, UpAndDownMoveAFocusOfItsOwnWithinItsLayerAndEnterPressesIt) {
  int clicks = 0;
  play->listeners.push_back([&] { ++clicks; });
  overlay->SetActive(true);
  view.Build(engine);
  controls.PressKey(Item("Volume").key);
  view.Build(engine);
  // Down wraps past the last control of the menu to its first, not into the overlay.
  controls.Move(ScreenControls::Direction::Down);
  view.Build(engine);
  EXPECT_TRUE(Item("Play").focused);
  controls.Confirm();
  EXPECT_EQ(clicks, 1);
  controls.Move(ScreenControls::Direction::Up);
  view.Build(engine);
  EXPECT_TRUE(Item("Volume").focused);
}

// The coin store as it opens with the menu hidden: a list with a Close of its own inside a
// store with a Back; no screen navigates under it.
TEST_F(ScreenViewTest, AnOverlayWithNoScreenUnderItTakesTheKeysAndEscTakesItsWayBack) {
  auto log = std::make_shared<PressLog>();
  engine.services().Provide<InputInjector>(log);
  int watched = 0, listClosed = 0, storeClosed = 0;
  buy->listeners.push_back([&] { ++watched; });
  Button* back = AddButton(shop, "Back", "Back");
  back->gameObject().AddComponent<WayBack>();
  back->listeners.push_back([&] { ++storeClosed; });
  GameObject* list = engine.CreateObject("List", shop);
  AddButton(list, "Watch", "Watch 1 video");
  Button* close = AddButton(list, "Close", "Close");
  close->gameObject().AddComponent<WayBack>();
  close->listeners.push_back([&] {
    ++listClosed;
    list->SetActive(false);
  });
  menu->SetActive(false);
  shop->SetActive(true);
  view.Build(engine);
  EXPECT_TRUE(Item("Buy").focused);  // the first control of the top layer
  controls.Confirm();
  EXPECT_EQ(watched, 1);
  // Esc takes the way back nearest the focus: the list's Close, then the store's Back.
  controls.Move(ScreenControls::Direction::Up);  // wraps to the layer's last control
  view.Build(engine);
  EXPECT_TRUE(Item("Close").focused);
  controls.Cancel();
  EXPECT_EQ(listClosed, 1);
  view.Build(engine);  // the focus went with the list: the store's first control again
  EXPECT_TRUE(Item("Buy").focused);
  controls.Cancel();
  EXPECT_EQ(storeClosed, 1);
  EXPECT_TRUE(log->presses.empty());  // nothing went to the player's presses
  // A panel without a marked way back: Esc is player 1's cancel.
  back->gameObject().SetActive(false);
  view.Build(engine);
  controls.Cancel();
  EXPECT_EQ(log->presses, std::vector<std::string>{"cancel"});
}

TEST_F(ScreenViewTest, AFullScreenAdCoversTheGameAndTakesEveryKey) {
  int clicks = 0;
  play->listeners.push_back([&] { ++clicks; });
  view.Build(engine);
  const char playKey = Item("Play").key;
  ViewerAction answered = ViewerAction::Fail;
  ads->BeginPendingShow(this, PendingShow{AdNetwork::Video, AdFormat::Rewarded, "rewardedVideo"},
                        [&](ViewerAction action) { answered = action; });
  EXPECT_TRUE(view.Build(engine));
  EXPECT_TRUE(view.Ad().shown);
  EXPECT_EQ(view.Ad().placement, "rewardedVideo");
  EXPECT_TRUE(view.Items().empty());
  EXPECT_TRUE(controls.PressKey(playKey));  // taken by the ad, which has no such action
  EXPECT_EQ(clicks, 0);
  controls.Confirm();
  EXPECT_EQ(answered, ViewerAction::Finish);
  EXPECT_TRUE(view.Build(engine));
  EXPECT_FALSE(view.Ad().shown);
  EXPECT_EQ(Item("Play").key, playKey);
}

// A banner takes a strip along the edge its SDK placed it at; the game is laid out on the
// rest of the screen, so no control lies under the banner; a tap on it is the banner's.
TEST_F(ScreenViewTest, ABannerKeepsAStripAlongItsEdgeThatNoControlLiesIn) {
  auto sim = std::make_shared<AdSimulator>(engine, ads);
  engine.services().Provide<AdSimulator>(sim);
  // The play button along the bottom edge, the whole width of the screen.
  auto* rect = play->gameObject().AddComponent<RectTransform>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 0};
  rect->pivot = {0.5f, 0};
  rect->sizeDelta = {0, 150};
  view.SetScreenSize(1280, 720);
  view.Build(engine);
  EXPECT_FALSE(view.Banner().shown);
  EXPECT_FLOAT_EQ(Item("Play").rect.y + Item("Play").rect.height, 720);

  bool visible = true;
  int taps = 0;
  BannerOnScreen bottom;  // AdMob's 320 x 50 at the bottom, centred
  sim->ShowingBanner(
      bottom, [&] { return visible; }, [&](ViewerAction) { return ++taps > 0; });
  EXPECT_TRUE(view.Build(engine));
  const BannerStrip& banner = view.Banner();
  ASSERT_TRUE(banner.shown);
  EXPECT_FALSE(banner.top);
  EXPECT_EQ(banner.strip, (ScreenRect{0, 620, 1280, 100}));  // 50 of a phone's 360 dp
  EXPECT_EQ(banner.banner, (ScreenRect{320, 620, 640, 100}));
  EXPECT_FLOAT_EQ(Item("Play").rect.y + Item("Play").rect.height, 620);
  controls.TapBanner();
  EXPECT_EQ(taps, 1);

  BannerOnScreen top;  // the mediation network's smart banner at the top, then AdMob's gone
  top.network = AdNetwork::Mediation;
  top.edge = BannerOnScreen::Edge::Top;
  top.widthDp = 0;
  sim->ShowingBanner(
      top, [] { return true; }, [](ViewerAction) { return true; });
  visible = false;
  view.Build(engine);
  EXPECT_TRUE(view.Banner().top);
  EXPECT_EQ(view.Banner().banner, (ScreenRect{0, 0, 1280, 100}));
  for (const ScreenItem& item : view.Items()) EXPECT_GE(item.rect.y, 100) << item.caption;
  EXPECT_FLOAT_EQ(Item("Play").rect.y + Item("Play").rect.height, 720);

  // A medium rectangle keeps to a quarter of the screen's height.
  BannerOnScreen rectangle;
  rectangle.widthDp = 300;
  rectangle.heightDp = 250;
  rectangle.align = BannerOnScreen::Align::Right;
  sim->ShowingBanner(
      rectangle, [] { return true; }, [](ViewerAction) { return true; });
  view.Build(engine);
  EXPECT_FLOAT_EQ(view.Banner().strip.height, 180);
  EXPECT_FLOAT_EQ(view.Banner().banner.x + view.Banner().banner.width, 1280);
  sim->Shutdown();
  view.Build(engine);
  EXPECT_FALSE(view.Banner().shown);
}

}  // namespace
}  // namespace ringside
