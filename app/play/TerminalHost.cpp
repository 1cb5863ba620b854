#include "play/TerminalHost.h"

#include <curses.h>

#include <chrono>
#include <thread>

#include "Application.h"
#include "platform/engine/EngineAll.h"
#include "platform/engine/InputInjector.h"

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
    default:
      return A_NORMAL;
  }
}
}  // namespace

int TerminalHost::Run() {
  Engine& engine = app_.engine();
  engine.log().SetSink([this](const LogEntry& entry) {
    logTail_.push_back(Log::Format(entry));
    if (logTail_.size() > kLogLines) logTail_.pop_front();
    if (showLog_) dirty_ = true;
  });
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
  app_.Start();
  using clock = std::chrono::steady_clock;
  const auto frame = std::chrono::microseconds(1000000 / 60);
  auto next = clock::now();
  while (!quit_) {
    for (int key = getch(); key != ERR; key = getch()) HandleKey(key);
    if (quit_) break;
    engine.Frame();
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

void TerminalHost::HandleKey(int key) {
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
    case KEY_LEFT:
      press("left");
      return;
    case KEY_RIGHT:
      press("right");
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
  erase();
  int rows = LINES, cols = COLS;
  int logRows = showLog_ ? rows / 2 : 0;
  int viewRows = rows - logRows - 1;
  int y = 0;
  for (const auto& line : shown_) {
    if (y >= viewRows) break;
    attrset(AttributeFor(line.style));
    mvaddnstr(y++, 0, line.text.c_str(), cols);
  }
  attrset(A_REVERSE);
  std::string help =
      " arrows/Enter/Esc: move, choose, back  space , . : attack block special  keys: press  Tab: "
      "log  q: quit ";
  mvaddnstr(rows - 1 - logRows, 0, help.c_str(), cols);
  attrset(A_NORMAL);
  if (showLog_) {
    int first = static_cast<int>(logTail_.size()) - (logRows - 1);
    if (first < 0) first = 0;
    int row = rows - logRows;
    for (std::size_t i = static_cast<std::size_t>(first); i < logTail_.size() && row < rows; ++i)
      mvaddnstr(row++, 0, logTail_[i].c_str(), cols);
  }
  refresh();
}

}  // namespace ringside
