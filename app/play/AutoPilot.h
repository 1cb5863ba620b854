#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"

namespace ringside {

class Application;
class Button;
class FrameworkScreen;
class GameObject;

// The unattended player of `ringside play --auto`: one story run from the main menu
// (choose a fighter, pick the newest level, win or lose each battle as the seed says),
// then a rewarded video in the coin store, back to the main menu. It acts through the
// same operations as the scenario commands (button presses, player input, the fight
// loop's forced outcomes), every quarter second of game time, so a run is repeatable
// for its seed.
class AutoPilot {
 public:
  AutoPilot(Application& app, std::uint32_t seed);

  // Plays until the run is over or `maxSeconds` of game time have passed; true when the
  // run got through.
  bool Run(double maxSeconds);
  // What it did, one line per step ("battle 1: level 0, win").
  const std::vector<std::string>& Steps() const { return steps_; }

 private:
  enum class Phase { ToMenu, Story, Store, Done };

  void Act();
  void OnMainMenu(FrameworkScreen& screen);
  void OnBattle();
  void OnCoinStore(GameObject& store);
  bool PressNamed(GameObject& root, const std::string& name);
  void Step(std::string text);

  Application& app_;
  std::mt19937 random_;
  Phase phase_ = Phase::ToMenu;
  Ref<FrameworkScreen> handled_;  // the screen copy already acted on
  int battles_ = 0;
  int stories_ = 0;
  bool wonAny_ = false;
  bool battleDecided_ = false;
  bool battleAlerted_ = false;
  int battleWinner_ = 0;
  int storeStep_ = 0;
  int storeWait_ = 0;
  std::vector<std::string> steps_;
};

}  // namespace ringside
