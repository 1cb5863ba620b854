/*
 * Runs the main menu: it prepares the buttons and sounds on show, handles navigation each fixed
 * update, and offers named operations that open web pages or panels. Start looks up the two panel
 * components once, and the panel operations then work through those stored references. The page
 * operations read their addresses from the settings at the moment they are called and pass them to
 * one shared helper.
 */
#include "screens/DefaultMainMenuScreen.h"

#include "platform/engine/Engine.h"
#include "platform/engine/widgets/Button.h"
#include "platform/framework/FightFramework.h"
#include "platform/web/ApplicationInfo.h"
#include "platform/web/UrlOpener.h"
#include "promo/JsonParsing.h"
#include "screens/storecheck.h"

namespace ringside {

void DefaultMainMenuScreen::Bind(TypeBuilder<DefaultMainMenuScreen>& b) {
  b.Base<MainMenuScreen>();
  b.Field("onLoadSound", &DefaultMainMenuScreen::onLoadSound)
      .Field("music", &DefaultMainMenuScreen::music)
      .Field("selectSound", &DefaultMainMenuScreen::selectSound)
      .Field("cancelSound", &DefaultMainMenuScreen::cancelSound)
      .Field("moveCursorSound", &DefaultMainMenuScreen::moveCursorSound)
      .Field("stopPreviousSoundEffectsOnLoad",
             &DefaultMainMenuScreen::stopPreviousSoundEffectsOnLoad)
      .Field("delayBeforePlayingMusic", &DefaultMainMenuScreen::delayBeforePlayingMusic)
      .Field("buttonNetwork", &DefaultMainMenuScreen::buttonNetwork)
      .Field("buttonPrivacyPolicy", &DefaultMainMenuScreen::buttonPrivacyPolicy);
  // These strings carry the same spelling as the methods, odd capitals included, so a caller that
  // uses the registered name has to match it exactly.
  b.Operation("ShowRateUs", &DefaultMainMenuScreen::ShowRateUs)
      .Operation("ShowMoreApps", &DefaultMainMenuScreen::ShowMoreApps)
      .Operation("ShowPrivacyPolicy", &DefaultMainMenuScreen::ShowPrivacyPolicy)
      .Operation("Onstore", &DefaultMainMenuScreen::Onstore)
      .Operation("showjs", &DefaultMainMenuScreen::showjs)
      .Operation("HIdejs", &DefaultMainMenuScreen::HIdejs);
}

void DefaultMainMenuScreen::OnShow() {
  MainMenuScreen::OnShow();
  // The highlight comes before the framework check, so the menu has a highlighted option even
  // without a framework.
  HighlightFirstOption();
  FightFramework* fw = framework();
  if (!fw) return;
  ScheduleShowSounds(music, stopPreviousSoundEffectsOnLoad, onLoadSound, delayBeforePlayingMusic);
  // This class only ever turns interactable off. A button disabled here is not enabled again by a
  // later show.
  if (!fw->IsNetworkAddonInstalled())
    if (Button* network = buttonNetwork.Get()) network->interactable = false;
  // A policy button that opens nothing would look broken: it shows it has nothing to open.
  if (engine().settings().Get<std::string>("store.privacyPolicy", "").empty())
    if (Button* policy = buttonPrivacyPolicy.Get()) policy->interactable = false;
}

void DefaultMainMenuScreen::DoFixedUpdate() {
  MainMenuScreen::DoFixedUpdate();
  // The null stands where the options screen passes its way back to the main menu; here there is
  // no screen to go back to.
  DefaultNavigationSystem(selectSound, moveCursorSound, nullptr, cancelSound);
}

void DefaultMainMenuScreen::Start() {
  // An operation that runs before this lookup, or in a scene without the component, finds an empty
  // reference and does nothing.
  sc = engine().FindObjectOfType<storecheck>();
  json_Parsing = engine().FindObjectOfType<JsonParsing>();
  engine().log().Info("Main Screen Started And Chartboost called.");
}

// An empty address is dropped before the service is asked for, and without a UrlOpener service the
// call has no effect.
void DefaultMainMenuScreen::OpenAddress(const std::string& address) {
  if (address.empty()) return;
  if (auto* opener = engine().services().Get<UrlOpener>()) opener->Open(address);
}

void DefaultMainMenuScreen::ShowRateUs() {
  // The details-page address ends in "id="; the identifier goes on as it is.
  const Settings& settings = engine().settings();
  OpenAddress(settings.Get<std::string>("store.detailsPage", "") +
              ApplicationInfo::Identifier(settings));
}

void DefaultMainMenuScreen::ShowMoreApps() {
  OpenAddress(engine().settings().Get<std::string>("store.developerPage", ""));
}

void DefaultMainMenuScreen::ShowPrivacyPolicy() {
  // The address is read again here, while the button's state was decided when the screen was
  // shown.
  OpenAddress(engine().settings().Get<std::string>("store.privacyPolicy", ""));
}

void DefaultMainMenuScreen::Onstore() {
  if (storecheck* store = sc.Get()) store->storeOn();
}

void DefaultMainMenuScreen::showjs() {
  if (JsonParsing* panel = json_Parsing.Get()) panel->showIcons();
}

void DefaultMainMenuScreen::HIdejs() {
  if (JsonParsing* panel = json_Parsing.Get()) panel->HideIcons();
}

RINGSIDE_REGISTER_COMPONENT(DefaultMainMenuScreen)

}  // namespace ringside
