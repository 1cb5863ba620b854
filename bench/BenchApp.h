#pragma once

#include <memory>
#include <string>

#include "Application.h"
#include "TempFolder.h"
#include "platform/engine/Device.h"

namespace ringside::bench {

// The game as `ringside play` builds it, over a fresh data folder (removed at the end) and
// without a network: addresses cannot connect, so every run is the same.
class BenchApp {
 public:
  // Apps made one after another share the content read by the first (as the simulator's
  // sessions do) unless `fresh`. The data folder is made in `under`, the system's
  // temporary folder when empty.
  explicit BenchApp(bool fresh = false, const std::string& under = {});
  ~BenchApp();
  Application& app() { return *app_; }
  Engine& engine() { return app_->engine(); }

  // Starts the application and runs frames until the main menu is the current screen.
  // False when it does not show within a minute of game time.
  bool RunToMainMenu();
  // From the main menu: a battle of two idle human players with no round timer, past the
  // round call and the fight call. False when it does not run.
  bool StartIdleBattle();
  // From wherever the game is: a story battle at the newest level as the menu's story road
  // starts it, both players the computer, the round timer on; run until the fight shows.
  // False when it does not start.
  bool StartFight();
  // Whether the current fight is between its first round call and its last round's end
  // (the battle's end leads off the fight).
  static bool Fighting();

 private:
  std::unique_ptr<TempFolder> folder_;  // the data folder, removed after the application
  std::string dataDir_;
  Device device_;
  std::unique_ptr<Application> app_;
};

}  // namespace ringside::bench
