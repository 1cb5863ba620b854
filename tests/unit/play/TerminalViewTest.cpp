/*
 * Builds small scenes by hand and checks the text a terminal would show for them. Data goes one
 * way: the engine's objects are gathered by a screen view, the view is laid out into lines, and
 * the tests search or compare those lines. A view is a snapshot, so after any change to the scene,
 * the focus or a pending ad it has to be built and laid out again.
 */
#include <gtest/gtest.h>

#include "platform/ads/AdBackend.h"
#include "platform/engine/EngineAll.h"
#include "platform/framework/BattleHudBase.h"
#include "play/TerminalView.h"
#include "view/ScreenControls.h"
#include "view/ScreenView.h"

namespace ringside {
namespace {

// Every line gets its line break, so a search can include it to prove that nothing follows on that
// line.
std::string Joined(const TerminalView& lines) {
  std::string all;
  for (const auto& line : lines.Lines()) all += line.text + "\n";
  return all;
}

TEST(TerminalView, DrawsTheTopCanvasFirstWithKeysStatesAndTheFocusMark) {
  Device device;
  Engine engine(EngineConfig{}, Settings{}, device);
  GameObject* menu = engine.CreateObject("Menu");
  menu->AddComponent<Canvas>()->sortingOrder = 0;
  engine.CreateObject("Title", menu)->AddComponent<Text>()->text = "Options";
  GameObject* music = engine.CreateObject("MusicToggle", menu);
  music->AddComponent<Toggle>()->SetIsOnWithoutNotify(true);
  engine.CreateObject("Label", music)->AddComponent<Text>()->text = "Music";
  GameObject* difficulty = engine.CreateObject("DifficultySlider", menu);
  auto* slider = difficulty->AddComponent<Slider>();
  slider->maxValue = 5;
  slider->wholeNumbers = true;
  // 2 out of 5 fills 8 of the bar's 20 cells.
  slider->SetValueWithoutNotify(2);
  engine.CreateObject("Label", difficulty)->AddComponent<Text>()->text = "Difficulty";
  GameObject* level = engine.CreateObject("Level2", menu);
  // A locked button still takes a key number and is marked as locked.
  level->AddComponent<Button>()->locked = true;
  engine.CreateObject("Label", level)->AddComponent<Text>()->text = "Level 2";
  // It has no text anywhere, so it must read as unlabelled instead of falling back on its object
  // name. Being disabled does not cost it a number either.
  engine.CreateObject("Network", menu)->AddComponent<Button>()->interactable = false;
  engine.CreateObject("Secret", menu)->AddComponent<Text>()->text = "hidden";
  engine.Find("/Menu/Secret")->SetActive(false);
  GameObject* popup = engine.CreateObject("Popup");
  popup->AddComponent<Canvas>()->sortingOrder = 99;
  engine.CreateObject("Ad", popup)->AddComponent<Text>()->text = "Promo";

  ScreenView view;
  ScreenControls controls(engine, view);
  view.Build(engine);
  // Key numbers exist only once the view has been built, and the focus shows only after the next
  // build, hence a build on both sides of the key press.
  controls.PressKey('2');  // the slider takes the focus
  view.Build(engine);
  TerminalView lines;
  lines.Layout(view);
  const std::string text = Joined(lines);
  EXPECT_LT(text.find("Promo"), text.find("Options"));  // the top canvas first
  EXPECT_NE(text.find("[1] Music: on\n"), std::string::npos);
  EXPECT_NE(text.find("> [2] Difficulty  [########............] 2\n"), std::string::npos);
  EXPECT_NE(text.find("[3] Level 2  (locked)\n"), std::string::npos);
  EXPECT_NE(text.find("[4] (no label)\n"), std::string::npos);
  EXPECT_EQ(text.find("hidden"), std::string::npos);
  EXPECT_EQ(text.find("Toggle"), std::string::npos);  // never an object name
  EXPECT_EQ(text.find("Slider"), std::string::npos);
  ASSERT_GE(lines.FocusedLine(), 0);
  // A slider alone on its line gives the whole line the focused style; a button sharing its row is
  // treated differently, as the last test shows.
  EXPECT_EQ(lines.Lines()[static_cast<std::size_t>(lines.FocusedLine())].style,
            TerminalView::Style::Focused);
}

TEST(TerminalView, DrawsTheBattleHudAsOneBlockAndAnAdOverEverything) {
  Device device;
  Engine engine(EngineConfig{}, Settings{}, device);
  GameObject* canvas = engine.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* hudObject = engine.CreateObject("BattleHud", canvas);
  auto* hud = hudObject->AddComponent<BattleHudBase>();
  // Creates a text under the HUD and returns the reference that the HUD's fields expect, so the
  // same widget is both a child in the scene and a known part of the HUD.
  auto label = [&](const char* name, const char* text) {
    auto* widget = engine.CreateObject(name, hudObject)->AddComponent<Text>();
    widget->text = text;
    return Ref<Text>(widget);
  };
  hud->namePlayer1 = label("Name1", "Kaito");
  hud->namePlayer2 = label("Name2", "Mara");
  hud->timer = label("Timer", "42");
  hud->mainAlert.text = label("MainAlert", "Round 2");
  auto* life = engine.CreateObject("Life1", hudObject)->AddComponent<Slider>();
  life->maxValue = 1;
  // Half of a maximum of 1 fills 12 of the 24 cells.
  life->SetValue(0.5f);
  hud->lifeBarPlayer1 = Ref<Slider>(life);
  auto* won = engine.CreateObject("Won1", hudObject)->AddComponent<Image>();
  won->picture = "round_won";
  won->caption = "Round won";
  // The same name as the image's picture, which is what makes the round count as won and draws the
  // star.
  hud->wonRoundPicture = "round_won";
  hud->wonRoundsPlayer1 = {Ref<Image>(won)};
  GameObject* pause = engine.CreateObject("Pause", hudObject);
  pause->AddComponent<Button>();
  engine.CreateObject("Label", pause)->AddComponent<Text>()->text = "Pause";

  // The view shares this backend, so a show begun on it below turns up at the next build.
  auto ads = std::make_shared<AdBackend>(Settings{});
  ScreenView view(ads);
  TerminalView lines;
  view.Build(engine);
  lines.Layout(view);
  std::string text = Joined(lines);
  ASSERT_FALSE(lines.Lines().empty());
  // rfind with position 0 matches only at the start, so the HUD has to open with player 1's name.
  EXPECT_EQ(lines.Lines()[0].text.rfind("Kaito", 0), 0u);
  EXPECT_NE(lines.Lines()[0].text.find("42"), std::string::npos);
  EXPECT_NE(lines.Lines()[0].text.find("Mara"), std::string::npos);
  EXPECT_NE(text.find("[############............]"), std::string::npos);  // half the life
  EXPECT_NE(text.find("won *"), std::string::npos);
  EXPECT_NE(text.find(">> Round 2 <<"), std::string::npos);
  EXPECT_EQ(text.find("Round won"), std::string::npos);  // not again as a picture
  // The HUD's name begins the whole text and has no line break before it; a match here would be a
  // second line starting with the name.
  EXPECT_EQ(text.find("\nKaito"), std::string::npos);    // not again as a label
  EXPECT_NE(text.find("[1] Pause"), std::string::npos);  // the rest of the HUD as usual

  // The callback is empty because the ad is never answered; it only has to stay pending while the
  // screen is drawn.
  ads->BeginPendingShow(&view, PendingShow{AdNetwork::Video, AdFormat::Rewarded, "rewardedVideo"},
                        [](ViewerAction) {});
  view.Build(engine);
  lines.Layout(view);
  text = Joined(lines);
  EXPECT_NE(text.find("AD  video rewarded (rewardedVideo)"), std::string::npos);
  EXPECT_NE(text.find("[w] watch to the end"), std::string::npos);
  EXPECT_NE(text.find("[t] watch and tap it"), std::string::npos);
  EXPECT_NE(text.find("[l] tap it and leave the game"), std::string::npos);
  // The ad replaces the game's lines instead of being added to them.
  EXPECT_EQ(text.find("Pause"), std::string::npos);
  EXPECT_EQ(view.ItemForKey('1'), nullptr);  // the game under the ad takes no keys
}

// A store tier as the content lays it out: a panel with counts, a price and a button side
// by side, under a title on a row of its own.
TEST(TerminalView, WidgetsOnOneRowOfTheLayoutAreOneLineLeftToRight) {
  Device device;
  Engine engine(EngineConfig{}, Settings{}, device);
  GameObject* store = engine.CreateObject("Store");
  store->AddComponent<Canvas>();
  // Positions are relative to the parent and the height is always 80, so widgets given the same y
  // under one parent share a row.
  auto place = [](GameObject* object, float x, float y, float width) {
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchoredPosition = {x, y};
    rect->sizeDelta = {width, 80};
    return object;
  };
  auto label = [&](GameObject* parent, const char* text, float x, float width) {
    place(engine.CreateObject(text, parent), x, 0, width)->AddComponent<Text>()->text = text;
  };
  place(engine.CreateObject("Title", store), 0, 300, 1200)->AddComponent<Text>()->text =
      "Watch videos";
  // The tier sits at y 100 and its children at 0 within it, clear of the title at 300 and the
  // close button at -300.
  GameObject* tier = place(engine.CreateObject("Tier", store), 0, 100, 1400);
  tier->AddComponent<Image>()->color = Color{28, 38, 88, 230};  // the row's panel
  GameObject* watch = place(engine.CreateObject("Watch", tier), 260, 0, 760);
  watch->AddComponent<Button>();
  watch->AddComponent<Text>()->text = "Watch 1 video";
  label(tier, "$100", -240, 180);  // listed first: the layout decides the order
  label(tier, "0", -610, 80);
  label(tier, "/", -560, 20);
  label(tier, "1", -520, 60);
  GameObject* close = place(engine.CreateObject("Close", store), 0, -300, 300);
  close->AddComponent<Button>();
  close->AddComponent<Text>()->text = "Close";

  ScreenView view;
  ScreenControls controls(engine, view);
  view.Build(engine);
  // The focus is set directly here, without a key press, and again needs another build to show.
  view.SetFocus(watch);
  view.Build(engine);
  TerminalView lines;
  lines.Layout(view);
  // By x the row runs 0 at -610, / at -560, 1 at -520, $100 at -240 and the button at 260,
  // whatever the order of creation. Keys are numbered down the screen, and the text ends with an
  // empty line.
  EXPECT_EQ(Joined(lines), "Watch videos\n  0 / 1  $100  > [1] Watch 1 video\n[2] Close\n\n");
  // The focus is the button's part of its row.
  ASSERT_EQ(lines.FocusedLine(), 1);
  const TerminalView::Line& row = lines.Lines()[1];
  // The two fields mark the focused span inside the text; it starts after the "> " mark and leaves
  // out the counts and the price.
  EXPECT_EQ(row.text.substr(row.focusFrom, row.focusLength), "[1] Watch 1 video");
  // The row keeps the button style although it holds the focus, since only part of it is focused.
  EXPECT_EQ(row.style, TerminalView::Style::Button);
}

}  // namespace
}  // namespace ringside
