#pragma once

#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/framework/MainMenuScreen.h"

namespace ringside {

class Button;
class JsonParsing;
class storecheck;

// The game's main menu: the framework's menu plus the store pages, the privacy policy,
// the coin store panel and the more-games panel, with its own music and sounds and
// keyboard or pad navigation.
class DefaultMainMenuScreen : public MainMenuScreen {
 public:
  static void Bind(TypeBuilder<DefaultMainMenuScreen>& b);

  void OnShow() override;
  void DoFixedUpdate() override;
  void Start() override;

  void ShowRateUs();
  void ShowMoreApps();
  void ShowPrivacyPolicy();
  void Onstore();
  void showjs();
  void HIdejs();

  std::string onLoadSound;
  std::string music;
  std::string selectSound;
  std::string cancelSound;
  std::string moveCursorSound;
  bool stopPreviousSoundEffectsOnLoad = false;
  float delayBeforePlayingMusic = 0.1f;
  Ref<Button> buttonNetwork;
  Ref<Button> buttonPrivacyPolicy;  // cannot be pressed while the address setting is empty

 private:
  void OpenAddress(const std::string& address);

  Ref<JsonParsing> json_Parsing;
  Ref<storecheck> sc;
};

}  // namespace ringside
