#include "play/TerminalHost.h"

#include <curses.h>

#include <chrono>
#include <thread>

#include "Application.h"
#include "platform/ads/AdBackend.h"
#include "platform/engine/EngineAll.h"
#include "platform/engine/InputInjector.h"
#include "platform/framework/FightFramework.h"
#include "platform/framework/fight/FightLoop.h"

namespace ringside {

namespace {
constexpr std::size_t kLogLines = 200;

int AttributeFor(TerminalView::Style style) {
  switch (style) {
    case TerminalView::Style::Title:
      return A_BOLD;
    case TerminalView::Style::Button:
      return COLOR_PAIR(1);
    case TerminalView::Style::Disabled:
      return A_DIM;
    case TerminalView::Style::Dim:
      return A_DIM;
    case TerminalView::Style::Alert:
      return COLOR_PAIR(2) | A_BOLD;
    default:
      return A_NORMAL;
  }
}
}  // namespace

int TerminalHost::Run() {
  Engine& engine = app_.engine();
  engine.log().SetSink(
      [this](const LogEntry& entry) {
        logTail_.push_back(Log::Format(entry));
        if (logTail_.size() > kLogLines) logTail_.pop_front();
        if (showLog_) dirty_ = true;
      },
      true);
  // Start-up problems are the first thing the player sees, in place of the help line.
  if (!app_.StartupErrors().empty())
    status_ = " Start-up problem: " + app_.StartupErrors().front() + "  (Tab: log) ";
  initscr();
  cbreak();
  noecho();
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  curs_set(0);
  if (has_colors()) {
    start_color();
    use_default_colors();
    init_pair(1, COLOR_CYAN, -1);
    init_pair(2, COLOR_YELLOW, -1);
  }
  if (ads_) ads_->SetDefaultViewer(std::nullopt);  // the player decides each ad
  app_.Start();
  using clock = std::chrono::steady_clock;
  const auto frame = std::chrono::microseconds(1000000 / 60);
  auto next = clock::now();
  while (!quit_) {
    for (int key = getch(); key != ERR; key = getch()) HandleKey(key);
    if (quit_) break;
    KeepHeld();
    engine.Frame();
    view_.SetAdOverlay(ads_ ? ads_->PendingShowQuery() : std::nullopt);
    view_.Build(engine);
    if (view_.Lines() != shown_) {
      shown_ = view_.Lines();
      dirty_ = true;
    }
    if (dirty_) Draw();
    next += frame;
    auto now = clock::now();
    if (next > now)
      std::this_thread::sleep_until(next);
    else
      next = now;  // fell behind: do not try to catch up in a burst
  }
  endwin();
  engine.log().SetSink(nullptr);
  app_.Quit();
  return 0;
}

namespace {
// A terminal reports a held key as repeated presses with gaps between them; in a battle
// a walk key counts as held until the next repeat is due.
constexpr double kHoldSeconds = 0.12;

bool InBattle() {
  FightFramework* fw = FightFramework::Instance();
  const FightLoop* fight = fw ? fw->GetFightLoop() : nullptr;
  return fight && fight->IsRunning();
}
}  // namespace

void TerminalHost::HoldInBattle(int direction) {
  if (!InBattle()) return;
  heldDirection_ = direction;
  heldUntil_ = app_.engine().unscaledTime() + kHoldSeconds;
}

void TerminalHost::KeepHeld() {
  if (heldDirection_ == 0) return;
  if (app_.engine().unscaledTime() > heldUntil_ || !InBattle()) {
    heldDirection_ = 0;
    return;
  }
  if (auto* input = app_.engine().services().Get<InputInjector>())
    input->Press(1, heldDirection_ < 0 ? "left" : "right");
}

bool TerminalHost::HandleAdKey(int key) {
  if (!ads_ || !view_.HasAdOverlay()) return false;
  switch (key) {
    case TerminalView::kWatchKey:
    case '\n':
    case KEY_ENTER:
      ads_->AnswerPendingShow(ViewerAction::Finish);
      break;
    case TerminalView::kSkipKey:
    case TerminalView::kCloseKey:
    case 27:  // Escape
      ads_->AnswerPendingShow(ViewerAction::Skip);
      break;
    default:
      break;  // the ad keeps the screen; other keys do nothing
  }
  return true;
}

void TerminalHost::HandleKey(int key) {
  if (!status_.empty() && key != '\t' && key != KEY_RESIZE) {
    status_.clear();  // seen: the help line comes back
    dirty_ = true;
  }
  if (key != 'q' && key != '\t' && key != KEY_RESIZE && HandleAdKey(key)) return;
  InputInjector* input = app_.engine().services().Get<InputInjector>();
  auto press = [&](std::string_view name) {
    if (input) input->Press(1, name);
  };
  switch (key) {
    case 'q':
      quit_ = true;
      return;
    case '\t':
      showLog_ = !showLog_;
      dirty_ = true;
      return;
    case KEY_RESIZE:
      drawnRows_.clear();
      dirty_ = true;
      return;
    case KEY_LEFT:
      press("left");
      HoldInBattle(-1);
      return;
    case KEY_RIGHT:
      press("right");
      HoldInBattle(+1);
      return;
    case KEY_UP:
      press("up");
      return;
    case KEY_DOWN:
      press("down");
      return;
    case '\n':
    case KEY_ENTER:
      press("confirm");
      return;
    case 27:  // Escape
      press("cancel");
      return;
    case ' ':
      press("attack");
      return;
    case ',':
      press("block");
      return;
    case '.':
      press("special");
      return;
    default:
      break;
  }
  if (key > 0 && key < 128) {
    if (Button* button = view_.ButtonForKey(static_cast<char>(key))) {
      button->Click();
      dirty_ = true;
    }
  }
}

void TerminalHost::Draw() {
  dirty_ = false;
  const int rows = LINES, cols = COLS;
  const int logRows = showLog_ ? rows / 2 : 0;
  const int viewRows = rows - logRows - 1;
  if (drawnRows_.size() != static_cast<std::size_t>(rows)) {
    drawnRows_.assign(static_cast<std::size_t>(rows), std::string(1, '\0'));
    erase();
  }
  // Only rows whose text or style changed are written again.
  auto put = [&](int row, const std::string& text, int attribute) {
    std::string key = std::to_string(attribute) + '|' + text;
    if (drawnRows_[static_cast<std::size_t>(row)] == key) return;
    drawnRows_[static_cast<std::size_t>(row)] = std::move(key);
    move(row, 0);
    clrtoeol();
    attrset(attribute);
    mvaddnstr(row, 0, text.c_str(), cols);
    attrset(A_NORMAL);
  };
  for (int y = 0; y < viewRows; ++y) {
    if (static_cast<std::size_t>(y) < shown_.size())
      put(y, shown_[static_cast<std::size_t>(y)].text,
          AttributeFor(shown_[static_cast<std::size_t>(y)].style));
    else
      put(y, "", A_NORMAL);
  }
  const std::string help =
      view_.HasAdOverlay()
          ? " w/Enter: watch to the end  s: skip  x/Esc: close  Tab: log  q: quit "
          : " arrows/Enter/Esc: move, choose, back  space , . : attack block special  keys: "
            "press  Tab: log  q: quit ";
  put(rows - 1 - logRows, status_.empty() ? help : status_, A_REVERSE);
  if (showLog_) {
    int first = static_cast<int>(logTail_.size()) - (logRows - 1);
    if (first < 0) first = 0;
    int row = rows - logRows;
    for (std::size_t i = static_cast<std::size_t>(first); i < logTail_.size() && row < rows; ++i)
      put(row++, logTail_[i], A_NORMAL);
    while (row < rows) put(row++, "", A_NORMAL);
  }
  refresh();
}

}  // namespace ringside
