#include <gtest/gtest.h>

#include "platform/engine/EngineAll.h"
#include "platform/framework/BattleHudBase.h"
#include "play/TerminalView.h"

namespace ringside {
namespace {

std::string Joined(const TerminalView& view) {
  std::string all;
  for (const auto& line : view.Lines()) all += line.text + "\n";
  return all;
}

TEST(TerminalView, ShowsActiveWidgetsAndKeysButtonsTopCanvasFirst) {
  Device device;
  Engine engine(EngineConfig{}, Settings{}, device);
  GameObject* menu = engine.CreateObject("Menu");
  menu->AddComponent<Canvas>()->sortingOrder = 0;
  engine.CreateObject("Title", menu)->AddComponent<Text>()->text = "Main Menu";
  GameObject* play = engine.CreateObject("Play", menu);
  auto* playButton = play->AddComponent<Button>();
  engine.CreateObject("Label", play)->AddComponent<Text>()->text = "Play";
  GameObject* network = engine.CreateObject("Network", menu);
  network->AddComponent<Button>()->interactable = false;
  engine.CreateObject("Secret", menu)->AddComponent<Text>()->text = "hidden";
  engine.Find("/Menu/Secret")->SetActive(false);
  GameObject* popup = engine.CreateObject("Popup");
  popup->AddComponent<Canvas>()->sortingOrder = 99;
  engine.CreateObject("Ad", popup)->AddComponent<Text>()->text = "Promo";

  TerminalView view;
  view.Build(engine);
  std::string text = Joined(view);
  EXPECT_LT(text.find("Promo"), text.find("Main Menu"));  // the top canvas first
  EXPECT_NE(text.find("[1] Play"), std::string::npos);
  EXPECT_NE(text.find("[2] Network"), std::string::npos);
  EXPECT_EQ(text.find("hidden"), std::string::npos);
  EXPECT_EQ(text.find("\n  Play"), std::string::npos);  // a button's label is not repeated
  EXPECT_EQ(view.ButtonForKey('1'), playButton);
  EXPECT_EQ(view.ButtonForKey('q'), nullptr);
  EXPECT_EQ(TerminalView::ButtonKeys().find('q'), std::string::npos);
}

TEST(TerminalView, DrawsTheBattleHudAsOneBlockAndAnAdOverEverything) {
  Device device;
  Engine engine(EngineConfig{}, Settings{}, device);
  GameObject* canvas = engine.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* hudObject = engine.CreateObject("BattleHud", canvas);
  auto* hud = hudObject->AddComponent<BattleHudBase>();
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
  life->SetValue(0.5f);
  hud->lifeBarPlayer1 = Ref<Slider>(life);
  auto* won = engine.CreateObject("Won1", hudObject)->AddComponent<Image>();
  won->picture = "round_won";
  hud->wonRoundPicture = "round_won";
  hud->wonRoundsPlayer1 = {Ref<Image>(won)};
  GameObject* pause = engine.CreateObject("Pause", hudObject);
  pause->AddComponent<Button>();
  engine.CreateObject("Label", pause)->AddComponent<Text>()->text = "Pause";

  TerminalView view;
  view.Build(engine);
  std::string text = Joined(view);
  ASSERT_FALSE(view.Lines().empty());
  EXPECT_NE(view.Lines()[0].text.find("Kaito"), std::string::npos);
  EXPECT_NE(view.Lines()[0].text.find("42"), std::string::npos);
  EXPECT_NE(view.Lines()[0].text.find("Mara"), std::string::npos);
  EXPECT_NE(text.find("[############............]"), std::string::npos);  // half the life
  EXPECT_NE(text.find("won *"), std::string::npos);
  EXPECT_NE(text.find(">> Round 2 <<"), std::string::npos);
  EXPECT_EQ(text.find("<round_won>"), std::string::npos);  // not again as a picture
  EXPECT_EQ(text.find("\n  Kaito"), std::string::npos);
  EXPECT_NE(text.find("[1] Pause"), std::string::npos);  // the rest of the HUD as usual

  view.SetAdOverlay(PendingShow{AdNetwork::Video, AdFormat::Rewarded, "rewardedVideo"});
  view.Build(engine);
  text = Joined(view);
  EXPECT_NE(text.find("AD  video rewarded (rewardedVideo)"), std::string::npos);
  EXPECT_NE(text.find("[w] watch to the end"), std::string::npos);
  EXPECT_NE(text.find("[t] watch and tap the ad"), std::string::npos);
  EXPECT_NE(text.find("[l] tap the ad and leave for the advertiser"), std::string::npos);
  EXPECT_EQ(text.find("Pause"), std::string::npos);
  EXPECT_EQ(view.ButtonForKey('1'), nullptr);  // the game under the ad takes no keys
}

}  // namespace
}  // namespace ringside
