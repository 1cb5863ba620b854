#pragma once

#include <deque>
#include <string>

#include "play/TerminalView.h"

namespace ringside {

class Application;

// The playable terminal build: draws the view, turns keys into presses and player
// input, and keeps 60 frames per second of game time.
class TerminalHost {
 public:
  explicit TerminalHost(Application& app) : app_(app) {}
  int Run();  // until q

 private:
  void HandleKey(int key);
  void Draw();

  Application& app_;
  TerminalView view_;
  std::vector<TerminalView::Line> shown_;
  std::deque<std::string> logTail_;
  bool showLog_ = false;
  bool quit_ = false;
  bool dirty_ = true;
  std::string status_;
};

}  // namespace ringside
