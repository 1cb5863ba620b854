#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "platform/engine/Ref.h"
#include "sim/PlayerPolicy.h"
#include "sim/SessionResult.h"

namespace ringside {

class Application;
class BattleHud;
class Button;
class CharactorMovingScript;
class FrameworkScreen;
class GameObject;

// Plays one session of the real game as the policy's player: from the intro through the
// main menu into story runs (fighter selection, the newest level, the loading screen, the
// battle in the real fight loop, the continue and game-over screens), and back on the main
// menu the coin store's videos, the showroom and the shop as the policy says. It acts like
// a player, through button presses and player input, once every quarter second of game
// time, so a session replays exactly for its seed and policy. `ringside play --auto` and
// `ringside simulate` both play their sessions with it.
//
// A session ends at the first main menu after the policy's session time. Once that time
// has passed the player answers "Continue?" with no, so what is left is the rest of one
// story run: at most its battles, each of which ends by the fight's own rules.
class SessionDriver {
 public:
  SessionDriver(Application& app, const PlayerPolicy& policy, std::uint64_t seed,
                SessionResult& out);

  // Plays until the session ends, the application quits or `maxSeconds` of game time have
  // passed (then the result's error says where it stood); true when it ended as planned.
  bool Run(double maxSeconds);

 private:
  enum class Place { Menu, Battle, Store, Showroom, Shop };

  void Act();
  void OnMainMenu(FrameworkScreen& screen);
  void OnBattle(BattleHud& hud);
  void CloseBattle();
  void OnCoinStore(GameObject& store);
  void OnShowroom();
  void OnShop(GameObject& shop);
  void OnScreen(FrameworkScreen& screen);
  void Account();
  void Step(std::string text);
  bool Press(GameObject& root, const std::string& name);
  double Now() const;
  bool Chance(double p);
  int Coins() const;
  int LevelCount();
  CharactorMovingScript* Showroom();

  Application& app_;
  const PlayerPolicy& policy_;
  std::mt19937_64 random_;
  SessionResult& out_;
  Place place_ = Place::Menu;
  Ref<FrameworkScreen> handled_;   // the screen copy already acted on
  Ref<FrameworkScreen> menuSeen_;  // the main menu copy seen at the last decision
  bool finished_ = false;
  bool afterStory_ = false;
  bool wantVideo_ = false, wantShowroom_ = false, wantShop_ = false;
  int battlesAtShowroom_ = 0, battlesAtShop_ = 0;
  // The battle being fought.
  Ref<FrameworkScreen> battleHud_;
  bool battleOpen_ = false;
  double battleStart_ = 0;
  std::int64_t battleCoins_ = 0;
  int battleLevel_ = 0;
  // The coin store, the showroom, the shop: the step each is at.
  int placeStep_ = 0;
  int placeWait_ = 0;
  int rewardsBefore_ = 0;
  // Bookkeeping between decisions.
  std::int64_t lastCoins_ = 0;
  int levelLock_ = 0;
  int charactersUnlock_ = 1;
  int nextMark_ = 0;
  double lastChange_ = 0;  // game time the screen or place last changed
  const void* lastSeen_ = nullptr;
  int levelCount_ = 0;
  bool fightersRead_ = false;
  Ref<CharactorMovingScript> showroom_;
  std::uint64_t showroomSearch_ = ~std::uint64_t{0};  // the activation count searched at
};

}  // namespace ringside
