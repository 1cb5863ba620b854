#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "PlayerLog.h"
#include "play/TerminalView.h"
#include "view/FightKeys.h"
#include "view/ScreenControls.h"
#include "view/ScreenView.h"

namespace ringside {

class AdBackend;
class Application;

// The playable terminal build: draws the screen view, turns keys into presses and player
// input, and keeps 60 frames per second of game time. Full-screen ads wait for the
// player, who watches, skips or closes them from an overlay. An address the game opens is
// shown to the player to open in a browser. The log goes to the data folder's log file;
// Tab shows it only when a maker asks for it. Only rows that changed are written again;
// an unchanged frame draws nothing and allocates nothing.
class TerminalHost {
 public:
  TerminalHost(Application& app, std::shared_ptr<AdBackend> ads);
  int Run();  // until q

  // Colours are left out when NO_COLOR is set to anything but the empty text.
  static bool ColourWanted();

 private:
  void HandleKey(int key);
  void Frame();
  void Draw();
  // A key held in a battle, as the terminal reports it: presses with gaps between them.
  enum class Hold { Horizontal, Down, Block };
  void HoldInBattle(int player, Hold what, int direction = 0);
  void KeepHeld();
  void TrainingKey(FightKeys::Training tool);
  // An address opened by the game, for the player to open (false: not opened here).
  bool ShowAddress(const std::string& address);

  Application& app_;
  ScreenView view_;
  ScreenControls controls_;
  TerminalView lines_;
  struct Row {
    int attribute = -1;
    std::string text;
    std::size_t focusFrom = 0, focusLength = 0;
  };
  int laidOutColumns_ = 0;      // the terminal width of the last layout
  std::vector<Row> drawnRows_;  // what each screen row shows now
  PlayerLog log_;
  std::mutex tailMutex_;  // the log is written from the services' threads too
  std::deque<std::string> logTail_;
  std::atomic<std::uint64_t> logLines_{0};  // lines added to the tail
  std::uint64_t logLinesDrawn_ = 0;
  // The help lines, for each kind of screen and a wide or narrow terminal.
  std::string help_, narrowHelp_, twoHelp_, twoNarrowHelp_, fightHelp_, fightNarrowHelp_,
      trainingHelp_, trainingNarrowHelp_, typingHelp_, adHelp_;
  std::string addressNotice_;  // the last address opened, until a key is pressed
  std::string addressRow_;     // it drawn beside its label
  std::string startupNotice_;  // the first start-up problem, until a key is pressed
  std::string savingShown_;    // the notice that progress is not being saved, while it is not
  std::string savingLine_;     // the same as drawn
  std::string bannerLine_;     // the banner's row, along the top or the bottom
  bool showLog_ = false;
  bool quit_ = false;
  bool dirty_ = true;
  bool colour_ = false;
  int scroll_ = 0;        // first line of the view shown when it is taller than the terminal
  int focusedLine_ = -1;  // the focused control's line at the last layout
  struct Held {
    int direction = 0;  // -1 left, +1 right, 0 none
    double until = 0;
    double downUntil = 0;   // crouching until
    double blockUntil = 0;  // blocking until
  };
  std::array<Held, 2> held_{};  // per player
};

}  // namespace ringside
