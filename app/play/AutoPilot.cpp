#include "play/AutoPilot.h"

#include "Application.h"
#include "platform/engine/EngineAll.h"
#include "platform/framework/BattleHudBase.h"
#include "platform/framework/CharacterSelectionScreen.h"
#include "platform/framework/FightFramework.h"
#include "platform/framework/IntroScreen.h"
#include "platform/framework/MainMenuScreen.h"
#include "platform/framework/StoryModeCongratulationsScreen.h"
#include "platform/framework/StoryModeContinueScreen.h"
#include "platform/framework/StoryModeGameOverScreen.h"
#include "platform/framework/fight/FightLoop.h"
#include "platform/prefs/PrefStore.h"
#include "progress/PrefKeys.h"

namespace ringside {
namespace {
constexpr int kFramesPerDecision = 15;   // a quarter second at 60 frames per second
constexpr int kStoreWaitDecisions = 12;  // the video plays, the reward arrives

// The first active, interactable button named `name` under `root` (any button when the
// name is empty), depth first in scene order.
Button* FindButton(GameObject& root, const std::string& name) {
  if (!root.activeInHierarchy()) return nullptr;
  if (auto* button = root.GetComponent<Button>();
      button && button->enabled() && button->interactable && (name.empty() || root.name() == name))
    return button;
  for (const auto& child : root.Children())
    if (Button* found = FindButton(*child, name)) return found;
  return nullptr;
}

// The level buttons of a level-selection screen: "Level0", "Level1", ...; the newest one
// open ("LevelLock"), or the last one shown when there are fewer.
Button* NewestLevel(GameObject& root, int& level) {
  const int open = PrefStore::Current().GetInt(keys::LevelLock, 0);
  for (int i = open; i >= 0; --i) {
    if (Button* button = FindButton(root, "Level" + std::to_string(i))) {
      level = i;
      return button;
    }
  }
  return nullptr;
}
}  // namespace

AutoPilot::AutoPilot(Application& app, std::uint32_t seed) : app_(app), random_(seed) {}

bool AutoPilot::Run(double maxSeconds) {
  Engine& engine = app_.engine();
  const double end = engine.unscaledTime() + maxSeconds;
  while (phase_ != Phase::Done && !app_.IsQuit() && engine.unscaledTime() < end) {
    engine.RunFrames(kFramesPerDecision);
    Act();
  }
  if (phase_ != Phase::Done) {
    FightFramework* fw = FightFramework::Instance();
    FrameworkScreen* screen = fw ? fw->GetCurrentScreen() : nullptr;
    Step("stopped after " + std::to_string(static_cast<int>(maxSeconds)) + " s on " +
         (screen ? screen->gameObject().name() : std::string("no screen")));
    return false;
  }
  return true;
}

void AutoPilot::Step(std::string text) {
  app_.engine().log().Info("auto: " + text);
  steps_.push_back(std::move(text));
}

bool AutoPilot::PressNamed(GameObject& root, const std::string& name) {
  Button* button = FindButton(root, name);
  return button && button->Click();
}

void AutoPilot::Act() {
  FightFramework* fw = FightFramework::Instance();
  if (!fw) return;  // still booting
  if (GameObject* store = app_.engine().Find("/CoinStore"); store && store->activeInHierarchy()) {
    OnCoinStore(*store);
    return;
  }
  FrameworkScreen* screen = fw->GetCurrentScreen();
  if (!screen) return;  // between screens
  if (dynamic_cast<BattleHudBase*>(screen)) {
    // The rate prompt after a won battle: not now.
    if (PressNamed(screen->gameObject(), "NotNow")) Step("rate prompt: not now");
    OnBattle();
    return;
  }
  if (handled_.Get() == screen) return;  // acted already; the next screen is on its way
  GameObject& root = screen->gameObject();
  bool done = false;
  if (dynamic_cast<IntroScreen*>(screen)) {
    done = PressNamed(root, "");
  } else if (dynamic_cast<MainMenuScreen*>(screen)) {
    OnMainMenu(*screen);
    return;
  } else if (dynamic_cast<CharacterSelectionScreen*>(screen)) {
    fw->QueueInput(1, InputKey::Confirm);  // the fighter the carousel shows first
    Step("fighter chosen");
    done = true;
  } else if (dynamic_cast<StoryModeContinueScreen*>(screen)) {
    done = PressNamed(root, "No") || PressNamed(root, "");
  } else if (dynamic_cast<StoryModeGameOverScreen*>(screen) ||
             dynamic_cast<StoryModeCongratulationsScreen*>(screen)) {
    done = PressNamed(root, "Continue") || PressNamed(root, "");
  } else {
    int level = -1;
    if (Button* button = NewestLevel(root, level); button && button->Click()) {
      Step("level " + std::to_string(level) + " selected");
      done = true;
    }
  }
  if (done) handled_ = Ref<FrameworkScreen>(screen);
}

void AutoPilot::OnMainMenu(FrameworkScreen& screen) {
  GameObject& root = screen.gameObject();
  switch (phase_) {
    case Phase::ToMenu:
      Step("main menu");
      phase_ = Phase::Story;
      [[fallthrough]];
    case Phase::Story:
      // A story again until a battle is won (three at most), then the coin store.
      if (battles_ == 0 || (!wonAny_ && stories_ < 3)) {
        if (PressNamed(root, "StoryMode")) {
          handled_ = Ref<FrameworkScreen>(&screen);
          ++stories_;
          Step("story " + std::to_string(stories_));
        }
        return;
      }
      phase_ = Phase::Store;
      storeStep_ = 0;
      if (!PressNamed(root, "Store")) {
        Step("no coin store on the main menu");
        phase_ = Phase::Done;
      }
      return;
    case Phase::Store:
      if (!PressNamed(root, "Store")) phase_ = Phase::Done;
      return;
    case Phase::Done:
      return;
  }
}

void AutoPilot::OnCoinStore(GameObject& store) {
  // Open the video store, watch one video of the first tier, wait for the reward, close.
  switch (storeStep_) {
    case 0:
      if (PressNamed(store, "OpenStore")) {
        Step("coin store opened");
        storeStep_ = 1;
      }
      return;
    case 1:
      if (PressNamed(store, "Watch")) {
        Step("rewarded video requested");
        storeStep_ = 2;
        storeWait_ = kStoreWaitDecisions;
      }
      return;
    case 2:
      if (--storeWait_ > 0) return;
      PressNamed(store, "Ok");  // an error panel, when no video was ready
      PressNamed(store, "Cancel");
      storeStep_ = 3;
      return;
    default:
      if (PressNamed(store, "Back")) {
        Step("back to the main menu");
        phase_ = Phase::Done;
      }
      return;
  }
}

void AutoPilot::OnBattle() {
  FightFramework* fw = FightFramework::Instance();
  FightLoop* fight = fw ? fw->GetFightLoop() : nullptr;
  if (!fight || !fight->IsRunning()) {
    battleDecided_ = false;
    battleAlerted_ = false;
    return;
  }
  if (!battleDecided_) {
    battleDecided_ = true;
    ++battles_;
    // Three battles in four are won.
    battleWinner_ = (random_() >> 8) % 4 == 0 ? 2 : 1;
    wonAny_ = wonAny_ || battleWinner_ == 1;
    Step("battle " + std::to_string(battles_) + ": " + (battleWinner_ == 1 ? "win" : "lose"));
  }
  if (!battleAlerted_ && battleWinner_ == 1) battleAlerted_ = fight->ForceAlert(1, "First Hit!");
  fight->ForceRoundWin(battleWinner_, false);  // taken once the round is on
}

}  // namespace ringside
