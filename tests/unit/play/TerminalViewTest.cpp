#include <gtest/gtest.h>

#include "platform/engine/EngineAll.h"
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

}  // namespace
}  // namespace ringside
