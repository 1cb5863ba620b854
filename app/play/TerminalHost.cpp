#include "play/TerminalHost.h"

#include <curses.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "Application.h"
#include "platform/ads/AdBackend.h"
#include "platform/engine/EngineAll.h"
#include "platform/framework/FightFramework.h"
#include "platform/framework/fight/FightLoop.h"
#include "platform/web/UrlOpener.h"
#include "view/FightKeys.h"
#include "view/PlayerTwoKeys.h"

namespace ringside {

namespace {
constexpr std::size_t kLogLines = 200;
constexpr int kEscape = 27;
// Curses waits this long after Esc for the rest of an escape sequence. A terminal writes an
// arrow key's whole sequence at once, so it need not wait: Esc answers as fast as any key
// (with curses' default it took a second).
constexpr int kEscapeDelayMs = 0;

// The ad's own actions stand on its card with their keys; the help says what else works.
constexpr std::string_view kAdHelp = " keys: as shown  Enter: watch  Esc: close  q: quit ";
}  // namespace

TerminalHost::TerminalHost(Application& app, std::shared_ptr<AdBackend> ads)
    : app_(app),
      view_(ads),
      controls_(app.engine(), view_, ads),
      log_(app.engine().settings(), app.dataDir()) {
  if (ads) ads->SetDefaultViewer(std::nullopt);  // the player decides each ad
  // The log's key only where a maker asked for the log.
  const std::string tab = log_.shown() ? "Tab: log  " : "";
  help_ =
      " arrows: move  Enter: press  Esc: back  keys: press  space , . : attack block special  " +
      tab + "q: quit ";
  narrowHelp_ = " arrows Enter Esc  keys: press  space , . : fight  " + tab + "q: quit ";
  twoHelp_ = " P1: arrows Enter Esc  space . k l j , : fight   " +
             std::string(PlayerTwoKeys::Help(false)) + "  " + tab + "q: quit ";
  twoNarrowHelp_ = " P1: arrows Enter Esc space . k l j ,  " +
                   std::string(PlayerTwoKeys::Help(true)) + "  " + tab + "q: quit ";
  fightHelp_ =
      " arrows: move  " + std::string(FightKeys::Help(false)) + "  Esc: pause  " + tab + "q: quit ";
  fightNarrowHelp_ = " arrows " + std::string(FightKeys::Help(true)) + "  Esc  q: quit ";
  trainingHelp_ = " arrows  " + std::string(FightKeys::Help(true)) + "  " +
                  std::string(FightKeys::TrainingHelp(false)) + "  Esc: pause  q: quit ";
  trainingNarrowHelp_ = " " + std::string(FightKeys::Help(true)) + "  " +
                        std::string(FightKeys::TrainingHelp(true)) + " ";
  typingHelp_ = " type: the field  Backspace: erase  Enter: done  arrows: move  Esc: back  " + tab;
  adHelp_ = kAdHelp;
}

bool TerminalHost::ColourWanted() {
  const char* noColour = std::getenv("NO_COLOR");
  return noColour == nullptr || *noColour == '\0';
}

int TerminalHost::Run() {
  Engine& engine = app_.engine();
  engine.log().SetSink(
      [this](const LogEntry& entry) {
        log_.Write(entry);
        if (!log_.shown()) return;
        std::lock_guard lock(tailMutex_);
        logTail_.push_back(Log::Format(entry));
        if (logTail_.size() > kLogLines) logTail_.pop_front();
        ++logLines_;
      },
      true);
  UrlOpener* opener = engine.services().Get<UrlOpener>();
  if (opener)
    opener->SetBrowser([this](const std::string& address) { return ShowAddress(address); });
  // Start-up problems are the first thing the player sees, in place of the help line.
  if (!app_.StartupErrors().empty())
    startupNotice_ = " Start-up problem: " + app_.StartupErrors().front() +
                     (log_.shown() ? "  (Tab: log) " : " ");
  initscr();
  cbreak();
  noecho();
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  set_escdelay(kEscapeDelayMs);
  curs_set(0);
  colour_ = ColourWanted() && has_colors();
  if (colour_) {
    start_color();
    use_default_colors();
    init_pair(1, COLOR_CYAN, -1);
    init_pair(2, COLOR_YELLOW, -1);
  }
  // The game's own Quit (the main menu's button) ends the host as q does. The flag is shared:
  // the engine keeps its listeners after the host is gone.
  auto gameQuit = std::make_shared<bool>(false);
  engine.AddQuitListener([gameQuit] { *gameQuit = true; });
  app_.Start();
  using clock = std::chrono::steady_clock;
  const auto frame = std::chrono::microseconds(1000000 / 60);
  auto next = clock::now();
  while (!quit_ && !*gameQuit) {
    // Keys after one that reached player 1 wait for the next frame: each fixed step
    // reads one press of a kind, and four quick Downs are four moves.
    const std::uint64_t presses = controls_.PlayerPresses();
    for (int key = getch(); key != ERR; key = getch()) {
      HandleKey(key);
      if (quit_ || controls_.PlayerPresses() != presses) break;
    }
    if (quit_ || *gameQuit) break;
    KeepHeld();
    engine.Frame();
    Frame();
    next += frame;
    auto now = clock::now();
    if (next > now)
      std::this_thread::sleep_until(next);
    else
      next = now;  // fell behind: do not try to catch up in a burst
  }
  endwin();
  if (opener) opener->SetBrowser(nullptr);
  engine.log().SetSink(nullptr);
  app_.Quit();
  return 0;
}

bool TerminalHost::ShowAddress(const std::string& address) {
  addressNotice_ = address;
  drawnRows_.clear();  // the rows above the help move up
  dirty_ = true;
  return false;  // shown, not opened: the desktop may still open it
}

void TerminalHost::Frame() {
  // A resized terminal lays the same view out again: rows wrap at its width.
  const bool changed = view_.Build(app_.engine());
  if (changed || COLS != laidOutColumns_) {
    laidOutColumns_ = COLS;
    lines_.SetWidth(COLS);
    lines_.Layout(view_);
    dirty_ = true;
    // Keep the focused control in sight on a terminal too small for the screen.
    // Only when the focus moved, so a page scrolled away from it stays.
    const int focused = lines_.FocusedLine();
    const int shown = std::max(LINES - (showLog_ ? LINES / 2 : 0) - 2, 1);
    if (focused != focusedLine_ && focused >= 0 &&
        (focused < scroll_ || focused >= scroll_ + shown))
      scroll_ = std::max(focused - shown / 2, 0);
    focusedLine_ = focused;
  }
  if (const std::string& saving = app_.SavingNotice(); saving != savingShown_) {
    savingShown_ = saving;
    savingLine_ = saving.empty() ? std::string() : " " + saving + " ";
    dirty_ = true;
  }
  if (showLog_ && logLines_ != logLinesDrawn_) {
    logLinesDrawn_ = logLines_;
    dirty_ = true;
  }
  if (dirty_) Draw();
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

void TerminalHost::HoldInBattle(int player, Hold what, int direction) {
  if (!InBattle()) return;
  Held& held = held_[static_cast<std::size_t>(player - 1)];
  const double until = app_.engine().unscaledTime() + kHoldSeconds;
  switch (what) {
    case Hold::Horizontal:
      held.direction = direction;
      held.until = until;
      return;
    case Hold::Down:
      held.downUntil = until;
      return;
    case Hold::Block:
      held.blockUntil = until;
      return;
  }
}

void TerminalHost::KeepHeld() {
  const double now = app_.engine().unscaledTime();
  const bool battle = InBattle();
  for (int player = 1; player <= 2; ++player) {
    Held& held = held_[static_cast<std::size_t>(player - 1)];
    if (!battle) {
      held = Held{};
      continue;
    }
    if (held.direction != 0 && now > held.until) held.direction = 0;
    if (held.direction != 0) controls_.PlayerPress(player, held.direction < 0 ? "left" : "right");
    // Held without a gap, so a block held is one press (a parry only at its start).
    if (now <= held.downUntil) controls_.PlayerPress(player, "down");
    if (now <= held.blockUntil) controls_.PlayerPress(player, "block");
  }
}

void TerminalHost::TrainingKey(FightKeys::Training tool) {
  FightFramework* fw = FightFramework::Instance();
  if (!fw || !fw->IsTrainingBattle()) return;
  switch (tool) {
    case FightKeys::Training::Boxes:
      fw->ToggleHitBoxes();
      break;
    case FightKeys::Training::Dummy:
      fw->NextTrainingDummy();
      break;
    case FightKeys::Training::Record:
      fw->ToggleTrainingRecording();
      break;
    case FightKeys::Training::None:
      return;
  }
  dirty_ = true;
}

void TerminalHost::HandleKey(int key) {
  if ((!startupNotice_.empty() || !addressNotice_.empty()) && key != '\t' && key != KEY_RESIZE) {
    startupNotice_.clear();  // seen: the help line comes back
    addressNotice_.clear();
    drawnRows_.clear();
    dirty_ = true;
  }
  using Direction = ScreenControls::Direction;
  // A field with the focus takes what is typed (q and the fight keys included); the arrows,
  // Enter, Esc and Tab keep their meaning.
  if (controls_.Typing()) {
    if (key == KEY_BACKSPACE || key == 127 || key == 8) {
      controls_.EraseText();
      dirty_ = true;
      return;
    }
    if (key >= 0x20 && key < 0x7f) {
      const char typed = static_cast<char>(key);
      controls_.TypeText(std::string_view(&typed, 1));
      dirty_ = true;
      return;
    }
  }
  switch (key) {
    case 'q':
      quit_ = true;
      return;
    case '\t':
      if (!log_.shown()) return;  // the log is the maker's
      showLog_ = !showLog_;
      drawnRows_.clear();
      dirty_ = true;
      return;
    case KEY_RESIZE:
      drawnRows_.clear();
      dirty_ = true;
      return;
    case KEY_NPAGE:
    case KEY_PPAGE: {
      const int page = std::max(LINES / 2, 1);
      scroll_ = std::max(scroll_ + (key == KEY_NPAGE ? page : -page), 0);
      dirty_ = true;
      return;
    }
    case KEY_LEFT:
      controls_.Move(Direction::Left);
      HoldInBattle(1, Hold::Horizontal, -1);
      return;
    case KEY_RIGHT:
      controls_.Move(Direction::Right);
      HoldInBattle(1, Hold::Horizontal, +1);
      return;
    case KEY_UP:
      controls_.Move(Direction::Up);
      return;
    case KEY_DOWN:
      controls_.Move(Direction::Down);
      HoldInBattle(1, Hold::Down);
      return;
    case '\n':
    case '\r':
    case KEY_ENTER:
      controls_.Confirm();
      return;
    case kEscape:
      controls_.Cancel();
      return;
    default:
      break;
  }
  if (controls_.AdShown()) {
    if (key > 0 && key < 128) controls_.PressKey(static_cast<char>(key));
    return;  // the ad keeps the screen; other keys do nothing
  }
  if (PlayerTwoKeys::Active()) {
    if (const char* press = PlayerTwoKeys::PressFor(key, InBattle())) {
      controls_.PlayerPress(2, press);
      const std::string_view name = press;
      if (name == "left" || name == "right")
        HoldInBattle(2, Hold::Horizontal, name == "left" ? -1 : +1);
      if (name == "down") HoldInBattle(2, Hold::Down);
      if (name == "block") HoldInBattle(2, Hold::Block);
      return;
    }
  }
  if (InBattle()) {
    if (const char* press = FightKeys::PressFor(key)) {
      controls_.PlayerPress(press);
      if (std::string_view(press) == "block") HoldInBattle(1, Hold::Block);
      return;
    }
    if (const FightKeys::Training tool = FightKeys::TrainingFor(key);
        tool != FightKeys::Training::None) {
      TrainingKey(tool);
      return;
    }
  }
  if (key > 0 && key < 128 && controls_.PressKey(static_cast<char>(key))) dirty_ = true;
}

namespace {
int AttributeFor(TerminalView::Style style, bool colour) {
  switch (style) {
    case TerminalView::Style::Title:
      return A_BOLD;
    case TerminalView::Style::Button:
      return colour ? COLOR_PAIR(1) : A_NORMAL;
    case TerminalView::Style::Focused:
      return A_REVERSE | A_BOLD;
    case TerminalView::Style::Disabled:
    case TerminalView::Style::Dim:
      return A_DIM;
    case TerminalView::Style::Alert:
      return (colour ? COLOR_PAIR(2) : 0) | A_BOLD;
    default:
      return A_NORMAL;
  }
}
}  // namespace

void TerminalHost::Draw() {
  dirty_ = false;
  const int rows = LINES, cols = COLS;
  const int logRows = showLog_ ? rows / 2 : 0;
  // While progress cannot be saved, a line above the help says so; an address opened takes
  // the rows it needs above that.
  const int noticeRows = savingShown_.empty() ? 0 : 1;
  // The address on the label's row when it fits there, else on rows of its own, whole.
  constexpr std::string_view kOpenIt = " Open in your browser: ";
  const auto width = static_cast<std::size_t>(std::max(cols, 1));
  const bool addressBeside = kOpenIt.size() + addressNotice_.size() <= width;
  const int addressRows =
      addressNotice_.empty() ? 0
      : addressBeside
          ? 1
          : 1 + std::min(static_cast<int>((addressNotice_.size() + width - 1) / width), 4);
  // A banner takes a row of its own along its edge: nothing of the game is drawn there.
  const BannerStrip& banner = view_.Banner();
  const int bannerRows = banner.shown && !view_.Ad().shown ? 1 : 0;
  const int top = bannerRows > 0 && banner.top ? 1 : 0;
  const int viewRows = rows - logRows - 1 - noticeRows - addressRows - bannerRows;
  if (drawnRows_.size() != static_cast<std::size_t>(rows)) {
    drawnRows_.assign(static_cast<std::size_t>(rows), Row{});
    erase();
  }
  // Only rows whose text or style changed are written again.
  // The focused part of a line of several controls is drawn as a focused line is.
  auto put = [&](int row, std::string_view text, int attribute, std::size_t focusFrom = 0,
                 std::size_t focusLength = 0) {
    Row& drawn = drawnRows_[static_cast<std::size_t>(row)];
    if (drawn.attribute == attribute && drawn.text == text && drawn.focusFrom == focusFrom &&
        drawn.focusLength == focusLength)
      return;
    drawn.attribute = attribute;
    drawn.text.assign(text);
    drawn.focusFrom = focusFrom;
    drawn.focusLength = focusLength;
    move(row, 0);
    clrtoeol();
    attrset(attribute);
    mvaddnstr(row, 0, text.data(), std::min(static_cast<int>(text.size()), cols));
    if (focusLength > 0 && focusFrom < text.size() && static_cast<int>(focusFrom) < cols) {
      attrset(AttributeFor(TerminalView::Style::Focused, colour_));
      const int length = std::min(static_cast<int>(std::min(focusLength, text.size() - focusFrom)),
                                  cols - static_cast<int>(focusFrom));
      mvaddnstr(row, static_cast<int>(focusFrom), text.data() + focusFrom, length);
    }
    attrset(A_NORMAL);
  };
  const auto lines = lines_.Lines();
  const int total = static_cast<int>(lines.size());
  // A view taller than the terminal scrolls; the last row says what is out of sight.
  const bool cut = total > viewRows;
  const int shown = cut ? std::max(viewRows - 1, 0) : viewRows;
  scroll_ = cut ? std::clamp(scroll_, 0, total - shown) : 0;
  for (int y = 0; y < shown; ++y) {
    const int index = scroll_ + y;
    if (index < total) {
      const TerminalView::Line& line = lines[static_cast<std::size_t>(index)];
      put(top + y, line.text, AttributeFor(line.style, colour_), line.focusFrom, line.focusLength);
    } else
      put(top + y, "", A_NORMAL);
  }
  if (cut && viewRows > 0) {
    char note[96];
    const int below = total - scroll_ - shown;
    std::snprintf(note, sizeof note, "-- %d rows above, %d below: PgUp/PgDn scroll --", scroll_,
                  below);
    put(top + viewRows - 1, note, A_DIM);
  }
  if (bannerRows > 0) {
    // Where the banner sits in its strip: to the left, in the middle or to the right.
    bannerLine_.clear();
    const std::string_view name = AdNetworkName(banner.network);
    const std::size_t label = 17 + name.size() + banner.size.size();
    const float free = view_.ScreenWidth() - banner.banner.width;
    const float at = free > 0 ? banner.banner.x / free : 0.5f;
    const std::size_t room = static_cast<std::size_t>(cols) > label ? cols - label : 0;
    bannerLine_.append(static_cast<std::size_t>(static_cast<float>(room) * at), ' ');
    bannerLine_ += "[ AD  ";
    bannerLine_ += name;
    bannerLine_ += " banner, ";
    bannerLine_ += banner.size;
    bannerLine_ += " ]";
    put(banner.top ? 0 : top + viewRows, bannerLine_,
        AttributeFor(TerminalView::Style::Alert, colour_));
  }
  // Two on one keyboard: each player's keys.
  const FightFramework* fw = FightFramework::Instance();
  const bool battle = InBattle();
  const bool training = battle && fw && fw->IsTrainingBattle();
  const bool twoPlayers = PlayerTwoKeys::Active();
  const std::string& help = controls_.AdShown()  ? adHelp_
                            : controls_.Typing() ? typingHelp_
                            : twoPlayers         ? (cols >= 120 ? twoHelp_ : twoNarrowHelp_)
                            : training    ? (cols >= 100 ? trainingHelp_ : trainingNarrowHelp_)
                            : battle      ? (cols >= 100 ? fightHelp_ : fightNarrowHelp_)
                            : cols >= 100 ? help_
                                          : narrowHelp_;
  for (int i = 0; i < addressRows; ++i) {
    const int row = rows - 1 - logRows - noticeRows - addressRows + i;
    if (row < 0) continue;
    const int alert = AttributeFor(TerminalView::Style::Alert, colour_);
    if (addressBeside) {
      addressRow_.assign(kOpenIt).append(addressNotice_);
      put(row, addressRow_, alert);
    } else if (i == 0) {
      put(row, kOpenIt, alert);
    } else {
      put(row,
          std::string_view(addressNotice_).substr(static_cast<std::size_t>(i - 1) * width, width),
          alert);
    }
  }
  if (noticeRows > 0 && rows - 2 - logRows >= 0)
    put(rows - 2 - logRows, savingLine_, AttributeFor(TerminalView::Style::Alert, colour_));
  if (rows - 1 - logRows >= 0)
    put(rows - 1 - logRows, startupNotice_.empty() ? help : std::string_view(startupNotice_),
        A_REVERSE);
  if (showLog_) {
    std::lock_guard lock(tailMutex_);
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
