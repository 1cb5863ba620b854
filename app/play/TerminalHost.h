#pragma once

#include <deque>
#include <memory>
#include <string>

#include "play/TerminalView.h"

namespace ringside {

class AdBackend;
class Application;

// The playable terminal build: draws the view, turns keys into presses and player
// input, and keeps 60 frames per second of game time. Full-screen ads wait for the
// player, who watches, skips or closes them from an overlay.
class TerminalHost {
 public:
  TerminalHost(Application& app, std::shared_ptr<AdBackend> ads)
      : app_(app), ads_(std::move(ads)) {}
  int Run();  // until q

 private:
  void HandleKey(int key);
  void Draw();

  bool HandleAdKey(int key);
  void HoldInBattle(int direction);
  void KeepHeld();

  Application& app_;
  std::shared_ptr<AdBackend> ads_;
  TerminalView view_;
  std::vector<TerminalView::Line> shown_;
  std::vector<std::string> drawnRows_;  // what each screen row shows now
  std::deque<std::string> logTail_;
  bool showLog_ = false;
  bool quit_ = false;
  bool dirty_ = true;
  int heldDirection_ = 0;  // -1 left, +1 right, 0 none
  double heldUntil_ = 0;
  std::string status_;
};

}  // namespace ringside
