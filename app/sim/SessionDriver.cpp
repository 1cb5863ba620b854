#include "sim/SessionDriver.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "Application.h"
#include "platform/ads/AdBackend.h"
#include "platform/engine/ContentValues.h"
#include "platform/engine/EngineAll.h"
#include "platform/framework/CharacterSelectionScreen.h"
#include "platform/framework/FightFramework.h"
#include "platform/framework/IntroScreen.h"
#include "platform/framework/MainMenuScreen.h"
#include "platform/framework/StoryModeCongratulationsScreen.h"
#include "platform/framework/StoryModeContinueScreen.h"
#include "platform/framework/fight/FightLoop.h"
#include "platform/prefs/PrefStore.h"
#include "progress/FighterUnlocks.h"
#include "progress/StoredKeys.h"
#include "screens/BattleHud.h"
#include "screens/LevelSelectionScreen.h"
#include "shop/CharactorMovingScript.h"

namespace ringside {
namespace {

constexpr int kFramesPerDecision = 15;   // a quarter second at 60 frames per second
constexpr int kStoreWaitDecisions = 24;  // the video plays, the reward arrives
constexpr double kStuckSeconds = 120;    // one screen, no battle: the game does not move
constexpr double kStuckBattleSeconds = 900;
constexpr int kShowroomFighters = FighterUnlocks::kShowroomFighters;
constexpr int kMarks = 20;

// The first active, interactable button named `name` under `root` (any button when the
// name is empty), depth first in scene order.
Button* FindButton(GameObject& root, const std::string& name) {
  if (!root.activeInHierarchy()) return nullptr;
  if (name.empty() || root.name() == name)
    if (auto* button = root.GetComponent<Button>();
        button && button->enabled() && button->interactable)
      return button;
  for (const auto& child : root.Children())
    if (Button* found = FindButton(*child, name)) return found;
  return nullptr;
}

int RewardsShown(Engine& engine) {
  auto* backend = engine.device().backends().Get<AdBackend>();
  if (!backend) return 0;
  int rewards = 0;
  for (AdNetwork n : {AdNetwork::AdMob, AdNetwork::Mediation, AdNetwork::Video})
    rewards += backend->Stats(n, AdFormat::Rewarded).rewards;
  return rewards;
}

}  // namespace

int SessionDriver::LevelCount() {
  // The economy does not change during a session.
  if (levelCount_ > 0) return levelCount_;
  if (auto* values = app_.engine().services().Get<ContentValues>())
    if (const nlohmann::json* n = values->Find("economy.levelCount"); n && n->is_number_integer())
      levelCount_ = n->get<int>();
  return levelCount_;
}

CharactorMovingScript* SessionDriver::Showroom() {
  // Searched again only once something new became active: most decisions find the same.
  if (CharactorMovingScript* known = showroom_.Get(); known && known->isActiveAndEnabled())
    return known;
  Engine& engine = app_.engine();
  if (engine.ActivationCount() == showroomSearch_) return nullptr;
  showroomSearch_ = engine.ActivationCount();
  showroom_ = engine.FindObjectOfType<CharactorMovingScript>();
  return showroom_.Get();
}

SessionDriver::SessionDriver(Application& app, const PlayerPolicy& policy, std::uint64_t seed,
                             SessionResult& out)
    : app_(app), policy_(policy), random_(seed), out_(out) {}

double SessionDriver::Now() const { return app_.engine().unscaledTime(); }

bool SessionDriver::Chance(double p) {
  return static_cast<double>(random_() >> 11) * 0x1.0p-53 < p;
}

int SessionDriver::Coins() const { return keys::Coins.Get(); }

void SessionDriver::Step(std::string text) {
  app_.engine().log().Info("auto: " + text);
  out_.steps.push_back(std::move(text));
}

bool SessionDriver::Press(GameObject& root, const std::string& name) {
  Button* button = FindButton(root, name);
  return button && button->Click();
}

bool SessionDriver::Run(double maxSeconds) {
  Engine& engine = app_.engine();
  const double start = Now();
  const double end = start + maxSeconds;
  lastCoins_ = Coins();
  levelLock_ = keys::LevelLock.Get();
  charactersUnlock_ = keys::CharactersUnlock.Get();
  lastChange_ = start;
  while (!finished_ && !app_.IsQuit() && Now() < end && out_.error.empty()) {
    engine.RunFrames(kFramesPerDecision);
    Act();
  }
  Account();
  if (battleOpen_) CloseBattle();
  while (nextMark_ <= kMarks) out_.balanceAtMark.push_back(Coins()), ++nextMark_;
  out_.gameMs = std::llround((Now() - start) * 1000);
  out_.levelLock = keys::LevelLock.Get();
  const int levels = LevelCount();
  out_.allLevelsWon = levels > 0 && out_.levelLock >= levels;
  out_.levelsOpen = levels > 0 ? std::min(out_.levelLock + 1, levels) : out_.levelLock + 1;
  out_.coinsAtEnd = Coins();
  if (finished_) return true;
  if (out_.error.empty()) {
    FightFramework* fw = FightFramework::Instance();
    FrameworkScreen* screen = fw ? fw->GetCurrentScreen() : nullptr;
    out_.error =
        fmt::format("still playing after {:.0f} s, the longest a session may take, on {}",
                    Now() - start, screen ? screen->gameObject().name() : std::string("no screen"));
  }
  Step(out_.error);
  return false;
}

// Coins that moved since the last decision belong to the place the player was in.
void SessionDriver::Account() {
  const std::int64_t coins = Coins();
  const std::int64_t delta = coins - lastCoins_;
  lastCoins_ = coins;
  if (delta != 0) {
    switch (place_) {
      case Place::Battle:
        battleCoins_ += delta;
        break;
      case Place::Store:
        (delta > 0 ? out_.coins.videos : out_.coins.otherSpent) += std::abs(delta);
        break;
      case Place::Showroom:
        (delta < 0 ? out_.coins.showroom : out_.coins.other) += std::abs(delta);
        break;
      case Place::Shop:
        (delta < 0 ? out_.coins.shop : out_.coins.other) += std::abs(delta);
        break;
      default:
        (delta > 0 ? out_.coins.other : out_.coins.otherSpent) += std::abs(delta);
        break;
    }
  }
  // Unlocks, at the time they are first seen.
  const std::int64_t now = std::llround(Now() * 1000);
  PrefStore& prefs = PrefStore::Current();
  const int levels = LevelCount();
  for (int lock = keys::LevelLock.Get(prefs); levelLock_ < lock; ++levelLock_) {
    const int opened = levelLock_ + 2;  // LevelLock 1 opens "Level 2"
    if (levels <= 0 || opened <= levels)
      out_.unlockMs.emplace(std::make_pair("level", opened), now);
  }
  bool fighter = false;
  // Only the showroom sells fighters: their keys change there, so they are read there (and
  // at the first decision, for a data folder that has some already).
  if (place_ == Place::Showroom || !fightersRead_) {
    fightersRead_ = true;
    for (int k = 1; k <= kShowroomFighters; ++k)
      if (keys::Character.Get(prefs, k) == 1 &&
          out_.unlockMs.emplace(std::make_pair("fighter", k), now).second) {
        ++out_.fightersBought;
        fighter = true;
      }
  }
  const int unlocked = keys::CharactersUnlock.Get(prefs);
  fighter = fighter || unlocked > charactersUnlock_;
  charactersUnlock_ = std::max(charactersUnlock_, unlocked);
  if (fighter) out_.unlockMs.emplace(std::make_pair("first fighter", 0), now);
  // The balance over session time.
  while (nextMark_ <= kMarks && Now() >= policy_.sessionSeconds * nextMark_ / kMarks) {
    out_.balanceAtMark.push_back(coins);
    ++nextMark_;
  }
}

void SessionDriver::Act() {
  Engine& engine = app_.engine();
  Account();
  FightFramework* fw = FightFramework::Instance();
  const void* seen = nullptr;
  if (CharactorMovingScript* showroom = Showroom()) {
    seen = showroom;
    if (place_ != Place::Showroom) {
      place_ = Place::Showroom;
      placeStep_ = 0;
      ++out_.showroomVisits;
      Step("showroom");
    }
    OnShowroom();
  } else if (!fw) {
    return;  // booting, or between scenes
  } else if (GameObject* store = engine.Find("/CoinStore"); store && store->activeInHierarchy()) {
    seen = store;
    if (place_ != Place::Store) {
      place_ = Place::Store;
      placeStep_ = 0;
    }
    OnCoinStore(*store);
  } else if (GameObject* shop = engine.Find("/Shop"); shop && shop->activeInHierarchy()) {
    seen = shop;
    if (place_ != Place::Shop) {
      place_ = Place::Shop;
      placeStep_ = 0;
      ++out_.shopVisits;
    }
    OnShop(*shop);
  } else if (FrameworkScreen* screen = fw->GetCurrentScreen()) {
    seen = screen;
    if (auto* hud = dynamic_cast<BattleHud*>(screen)) {
      place_ = Place::Battle;
      OnBattle(*hud);
    } else {
      if (battleOpen_) CloseBattle();
      place_ = Place::Menu;
      OnScreen(*screen);
    }
  }
  if (seen != lastSeen_) {
    lastSeen_ = seen;
    lastChange_ = Now();
  } else if (Now() - lastChange_ >
             (place_ == Place::Battle ? kStuckBattleSeconds : kStuckSeconds)) {
    out_.error = fmt::format("stuck for {:.0f} s", Now() - lastChange_);
  }
}

void SessionDriver::OnScreen(FrameworkScreen& screen) {
  if (handled_.Get() == &screen) return;  // acted already; the next screen is on its way
  // A press may end the screen at once (a scene load): hold it by a handle from here on.
  const Ref<FrameworkScreen> self(&screen);
  FightFramework& fw = *FightFramework::Instance();
  GameObject& root = screen.gameObject();
  bool done = false;
  if (dynamic_cast<IntroScreen*>(&screen)) {
    done = Press(root, "");
  } else if (dynamic_cast<MainMenuScreen*>(&screen)) {
    OnMainMenu(screen);
    return;
  } else if (dynamic_cast<CharacterSelectionScreen*>(&screen)) {
    fw.QueueInput(1, InputKey::Confirm);  // the fighter the carousel shows first
    Step("fighter chosen");
    done = true;
  } else if (auto* levels = dynamic_cast<LevelSelectionScreen*>(&screen)) {
    // The newest level open, or the last one there is.
    const int open = keys::LevelLock.Get();
    const int last = static_cast<int>(levels->LevelsArray.size()) - 1;
    for (int i = std::min(open, last); i >= 0 && !done; --i) {
      if (Press(root, "Level" + std::to_string(i))) {
        Step(fmt::format("Level {} selected", i + 1));
        done = true;
      }
    }
  } else if (dynamic_cast<StoryModeContinueScreen*>(&screen)) {
    // A player whose time is up goes back to the menu at the first chance: without that
    // a run of losses and continues has no end.
    const bool again = Now() < policy_.sessionSeconds && Chance(policy_.continueProbability);
    done = Press(root, again ? "Yes" : "No");
    if (done) {
      if (again) ++out_.continues;
      Step(again ? "continue: yes" : "continue: no");
    }
  } else if (dynamic_cast<StoryModeCongratulationsScreen*>(&screen)) {
    done = Press(root, "Continue") || Press(root, "");
  }
  // Loading and game-over screens move on by themselves.
  if (done) handled_ = self;
}

void SessionDriver::OnMainMenu(FrameworkScreen& screen) {
  GameObject& root = screen.gameObject();
  const Ref<FrameworkScreen> self(&screen);  // a press may end the menu at once
  // A menu shown in the last frame has not started yet (its buttons find their panels
  // when it starts): act from the next decision on, as a player's first tap would.
  if (menuSeen_.Get() != &screen) {
    menuSeen_ = Ref<FrameworkScreen>(&screen);
    return;
  }
  if (out_.steps.empty() || out_.steps.back() != "main menu") Step("main menu");
  if (Now() >= policy_.sessionSeconds) {
    finished_ = true;
    Step(fmt::format("session over after {:.0f} s", Now()));
    return;
  }
  if (afterStory_) {
    // Back from a story run: what the player does next.
    afterStory_ = false;
    wantVideo_ = Chance(policy_.videoWatchProbability);
    wantShowroom_ = policy_.showroomEveryBattles > 0 &&
                    out_.battles - battlesAtShowroom_ >= policy_.showroomEveryBattles &&
                    Coins() >= policy_.buyWhenCoinsAtLeast;
    wantShop_ =
        policy_.shopEveryBattles > 0 && out_.battles - battlesAtShop_ >= policy_.shopEveryBattles;
  }
  // The store, the showroom and the shop open over the menu at once.
  const auto go = [&](bool& want, const char* button) {
    want = false;
    return Press(root, button);
  };
  if (wantVideo_ && go(wantVideo_, "Store")) return;
  if (wantShowroom_ && go(wantShowroom_, "Showroom")) {
    battlesAtShowroom_ = out_.battles;
    return;
  }
  if (wantShop_ && go(wantShop_, "Shop")) {
    battlesAtShop_ = out_.battles;
    return;
  }
  if (handled_.Get() == &screen) return;
  if (Press(root, "StoryMode")) {
    handled_ = self;
    ++out_.stories;
    afterStory_ = true;
    Step("story " + std::to_string(out_.stories));
  }
}

void SessionDriver::OnBattle(BattleHud& hud) {
  // The rate prompt after a won battle: not now.
  if (GameObject* prompt = hud.RateUsDialouge.Get(); prompt && Press(*prompt, "NotNow"))
    Step("rate prompt: not now");
  FightLoop* fight = FightFramework::Instance()->GetFightLoop();
  if (battleHud_.Get() != &hud) {
    if (battleOpen_) CloseBattle();
    if (!fight || !fight->IsRunning()) return;
    battleHud_ = Ref<FrameworkScreen>(&hud);
    battleOpen_ = true;
    battleStart_ = Now();
    battleCoins_ = 0;
    battleLevel_ = keys::SelectedLevel.Get();
    ++out_.battles;
    // The policy's player is the computer at its skill, or the fight honours its chance.
    fight->SetComputer(1, true);
    const int skill = policy_.Skill(battleLevel_);
    if (skill >= 0) {
      fight->SetSkill(1, skill);
    } else {
      fight->SetOutcome(Chance(policy_.WinProbability(battleLevel_)) ? 1 : 2);
    }
    return;
  }
  if (battleOpen_ && fight && !fight->IsRunning()) CloseBattle();
}

void SessionDriver::CloseBattle() {
  battleOpen_ = false;
  auto* hud = dynamic_cast<BattleHud*>(battleHud_.Get());
  const bool won = hud && hud->HitCoins() != 0;
  const std::int64_t winPaid = won ? hud->winReward : 0;
  out_.coins.wins += winPaid;
  out_.coins.alerts += battleCoins_ - winPaid;
  battleCoins_ = 0;
  if (won) ++out_.wins;
  const double seconds = Now() - battleStart_;
  out_.battleMs.push_back(std::llround(seconds * 1000));
  Step(fmt::format("battle {}: Level {}, {} after {:.0f} s", out_.battles, battleLevel_ + 1,
                   won ? "won" : "lost", seconds));
}

void SessionDriver::OnCoinStore(GameObject& store) {
  // Open the video store, watch one video of the policy's tier, wait for the reward, close.
  switch (placeStep_) {
    case 0:
      if (Press(store, "OpenStore")) placeStep_ = 1;
      return;
    case 1: {
      GameObject* tier =
          store.FindDescendant(fmt::format("CoinStorePanel/VideoStore/Tier{}", policy_.videoTier));
      rewardsBefore_ = RewardsShown(app_.engine());
      ++out_.videosRequested;
      if (tier && Press(*tier, "Watch"))
        Step(fmt::format("rewarded video, tier {}", policy_.videoTier));
      placeStep_ = 2;
      placeWait_ = kStoreWaitDecisions;
      return;
    }
    case 2:
      if (RewardsShown(app_.engine()) > rewardsBefore_) {
        ++out_.videosWatched;
        placeWait_ = std::min(placeWait_, 2);  // the payout lands on the next frames
        rewardsBefore_ = 1 << 30;
      }
      if (--placeWait_ > 0) return;
      Press(store, "Ok");  // an error panel, when offline
      Press(store, "Cancel");
      placeStep_ = 3;
      return;
    default:
      if (Press(store, "Back")) Step("back to the main menu");
      return;
  }
}

void SessionDriver::OnShowroom() {
  // Through the fighters left to right, unlocking each one the balance pays for, then back.
  GameObject* canvas = app_.engine().Find("/Showroom");
  if (!canvas) return;
  if (placeStep_ < kShowroomFighters) {
    if (Coins() >= policy_.buyWhenCoinsAtLeast && Press(*canvas, "Unlock"))
      Step("showroom: unlock pressed");
    Press(*canvas, "Right");
    ++placeStep_;
    return;
  }
  if (Coins() >= policy_.buyWhenCoinsAtLeast) Press(*canvas, "Unlock");
  if (placeStep_++ == kShowroomFighters) return;  // the last unlock is counted first
  if (Press(*canvas, "Back") || Press(*canvas, "Play")) Step("showroom left");
}

void SessionDriver::OnShop(GameObject& shop) {
  // The next entry, the buy button, close.
  switch (placeStep_++) {
    case 0:
      Press(shop, "Next");
      return;
    case 1:
      Press(shop, "Buy");
      Step("shop: buy pressed");
      return;
    default:
      Press(shop, "Close");
      return;
  }
}

}  // namespace ringside
