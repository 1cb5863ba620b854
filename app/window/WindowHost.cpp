#include "window/WindowHost.h"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "Application.h"
#include "PlayerLog.h"
#include "platform/ads/AdBackend.h"
#include "platform/engine/EngineAll.h"
#include "platform/framework/FightFramework.h"
#include "platform/framework/fight/FightLoop.h"
#include "platform/web/UrlOpener.h"
#include "view/AdOverlay.h"
#include "view/FightKeys.h"
#include "view/PlayerTwoKeys.h"
#include "window/SdlSound.h"
#include "window/SdlWindow.h"

namespace ringside {

namespace {

// SDL's stick axes run from -32768 to 32767, so the stick has to be pushed almost half way before
// it counts; a slight drift does not walk the fighter.
constexpr int kStickDeadZone = 16000;

// False as well while there is no framework or no fight loop. The handlers below use it to choose
// between a button's meaning in a fight and in the menus.
bool InBattle() {
  FightFramework* fw = FightFramework::Instance();
  const FightLoop* fight = fw ? fw->GetFightLoop() : nullptr;
  return fight && fight->IsRunning();
}

}  // namespace

WindowHost::WindowHost(Engine& engine, SdlWindow& window, TextureCache& textures,
                       std::shared_ptr<AdBackend> ads)
    : engine_(engine),
      window_(window),
      view_(ads),
      controls_(engine, view_, ads),
      painter_(window.renderer(), textures),
      systemBrowser_([](const std::string& address) { return SDL_OpenURL(address.c_str()) == 0; }),
      browser_(std::make_shared<UrlOpener::Browser>(
          [this](const std::string& address) { return OpenInBrowser(address); })) {
  // The opener may outlive this host (a script's host goes before its engine): it holds
  // the host's browser weakly.
  if (UrlOpener* opener = engine.services().Get<UrlOpener>())
    opener->SetBrowser([weak = std::weak_ptr(browser_)](const std::string& address) {
      const auto browser = weak.lock();
      return browser && (*browser)(address);
    });
}

bool WindowHost::OpenInBrowser(const std::string& address) {
  if (systemBrowser_ && systemBrowser_(address)) return true;
  // No browser to be had: the player can still open it by hand.
  notice_ = "Open in your browser: " + address;
  return true;
}

int WindowHost::Run(Application& app, std::uint64_t maxFrames) {
  Engine& engine = engine_;
  // The log is the maker's: in the data folder's log file, on standard output only when
  // asked for.
  PlayerLog log(engine.settings(), app.dataDir());
  engine.log().SetSink(
      [&log](const LogEntry& entry) {
        log.Write(entry);
        if (log.shown()) std::cout << Log::Format(entry) << '\n';
      },
      true);
  app_ = &app;
  // Heard until this returns, however it returns.
  struct Heard {
    AudioLog& audio;
    ~Heard() { audio.SetOutput(nullptr); }
  } heard{engine.audio()};
  if (sound_) {
    sound_->Open();  // without a device the game plays silent, and is heard once one comes
    engine.audio().SetOutput(sound_);
  }
  app.Start();
  if (!app.StartupErrors().empty()) notice_ = "Start-up problem: " + app.StartupErrors().front();
  using clock = std::chrono::steady_clock;
  const auto frame = std::chrono::duration_cast<clock::duration>(
      std::chrono::duration<double>(1.0 / engine.config().frameRate));
  auto next = clock::now();
  std::uint64_t drawn = 0;
  while (!QuitRequested()) {
    HandleEvents();
    if (QuitRequested()) break;
    KeepHeld();
    engine.Frame();
    Draw();
    Present();
    if (maxFrames > 0 && ++drawn >= maxFrames) break;
    // One game frame per sixtieth of a second, whatever the display's refresh.
    next += frame;
    const auto now = clock::now();
    if (next > now)
      std::this_thread::sleep_until(next);
    else if (now - next > 4 * frame)
      next = now;  // fell far behind: do not catch up in a burst
  }
  std::cout.flush();
  engine.log().SetSink(nullptr);
  app.Quit();
  return 0;
}

bool WindowHost::QuitRequested() const { return quit_ || engine_.HasQuit(); }

void WindowHost::HandleEvents() {
  // Events after one that reached a player wait for the next frame: each fixed step reads
  // one press of a kind, and four quick Downs are four moves.
  playerPressesBefore_ = controls_.PlayerPresses();
  SDL_Event event;
  while (!QuitRequested() && SDL_PollEvent(&event)) {
    HandleEvent(event);
    if (controls_.PlayerPresses() != playerPressesBefore_) break;
  }
}

void WindowHost::Draw() {
  int width = 0, height = 0;
  window_.OutputSize(width, height);
  view_.SetScreenSize(static_cast<float>(width), static_cast<float>(height));
  view_.Build(engine_);
  // A full-screen ad has the player's ears as well as the screen.
  if (sound_) sound_->SetPaused(paused_ || view_.Ad().shown);
  pointer_.hovered = hovered_.Get();
  pointer_.pressed = pressed_.Get() ? pressed_.Get() : dragging_.Get();
  pointer_.adPressed = adPressed_;
  // A start-up problem until the first press; then, while progress cannot be saved, that.
  const std::string& notice = notice_.empty() && app_ ? app_->SavingNotice() : notice_;
  painter_.Draw(view_, pointer_, engine_.unscaledTime(), notice);
  dirty_ = false;
}

void WindowHost::Present() { SDL_RenderPresent(window_.renderer()); }

void WindowHost::HandleEvent(const SDL_Event& event) {
  // Seen: the start-up notice goes at the player's first key, click or touch.
  if (event.type == SDL_KEYDOWN || event.type == SDL_MOUSEBUTTONDOWN ||
      event.type == SDL_FINGERDOWN || event.type == SDL_CONTROLLERBUTTONDOWN)
    notice_.clear();
  switch (event.type) {
    case SDL_QUIT:
      quit_ = true;
      return;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(event.window);
      return;
    case SDL_APP_WILLENTERBACKGROUND:
      SetPaused(true);
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      SetPaused(false);
      return;
    case SDL_AUDIODEVICEADDED:
    case SDL_AUDIODEVICEREMOVED:
      if (sound_) sound_->HandleEvent(event);
      return;
    case SDL_KEYDOWN:
      HandleKey(event.key);
      return;
    case SDL_TEXTINPUT:
      HandleText(event.text.text);
      return;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
      {
        float x = static_cast<float>(event.button.x), y = static_cast<float>(event.button.y);
        FromWindow(x, y);
        PointerDown(x, y);
      }
      return;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      {
        float x = static_cast<float>(event.motion.x), y = static_cast<float>(event.motion.y);
        FromWindow(x, y);
        PointerMove(x, y);
      }
      return;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
        PointerUp();
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION: {
      int width = 0, height = 0;
      window_.OutputSize(width, height);
      const float x = event.tfinger.x * width, y = event.tfinger.y * height;
      if (event.type == SDL_FINGERDOWN)
        PointerDown(x, y);
      else
        PointerMove(x, y);
      return;
    }
    case SDL_FINGERUP:
      PointerUp();
      hovered_ = nullptr;  // a finger leaves nothing highlighted
      return;
    case SDL_CONTROLLERDEVICEADDED:
      for (auto& controller : controllers_)
        if (!controller) {
          controller = SDL_GameControllerOpen(event.cdevice.which);
          break;
        }
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      for (auto& controller : controllers_)
        if (controller && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) ==
                              event.cdevice.which) {
          SDL_GameControllerClose(controller);
          controller = nullptr;
        }
      return;
    case SDL_CONTROLLERBUTTONDOWN:
      HandleControllerButton(event.cbutton, true);
      return;
    default:
      return;
  }
}

void WindowHost::HandleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      quit_ = true;
      return;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      SetPaused(true);
      return;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      SetPaused(false);
      return;
    case SDL_WINDOWEVENT_LEAVE:
      hovered_ = nullptr;
      return;
    default:
      dirty_ = true;  // exposed, resized: drawn again
      return;
  }
}

void WindowHost::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  engine_.SetPaused(paused);
  if (sound_) sound_->SetPaused(paused || view_.Ad().shown);
}

// Mouse positions are in window units, while the painter's rectangles are in pixels: with a ratio
// of 2, (100, 50) becomes (200, 100).
void WindowHost::FromWindow(float& x, float& y) const {
  const float ratio = window_.PixelRatio();
  x *= ratio;
  y *= ratio;
}

WindowHost::Hit WindowHost::HitAt(float x, float y) const {
  Hit hit;
  if (view_.Ad().shown) {
    const auto buttons = painter_.AdButtons();
    for (std::size_t i = 0; i < buttons.size(); ++i)
      if (buttons[i].Contains(x, y)) hit.adAction = static_cast<int>(i);
    return hit;
  }
  // The banner lies over the game, in its own strip.
  if (const BannerStrip& banner = view_.Banner(); banner.shown && banner.strip.Contains(x, y)) {
    hit.banner = banner.banner.Contains(x, y);
    return hit;
  }
  // The top layer first; in it the item drawn last. A layer's own pictures and panels
  // under the point keep the press from the layers below.
  const auto drawn = painter_.DrawnItems();
  const auto items = view_.Items();
  bool blocked = false;
  std::size_t layer = drawn.empty() ? 0 : drawn.back().layer;
  for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
    if (it->layer != layer) {
      if (blocked) return hit;
      layer = it->layer;
    }
    if (it->item >= items.size() || !it->rect.Contains(x, y)) continue;
    const ScreenItem& item = items[it->item];
    if (item.Pressable()) {
      hit.item = &item;
      return hit;
    }
    if (item.kind == ItemKind::Decoration || item.kind == ItemKind::Picture) blocked = true;
  }
  return hit;
}

void WindowHost::PointerDown(float x, float y) {
  dirty_ = true;
  const Hit hit = HitAt(x, y);
  lastPressHit_ = hit.item || hit.adAction >= 0 || hit.banner;
  lastPressed_.clear();
  if (hit.banner) {
    controls_.TapBanner();
    return;
  }
  if (hit.adAction >= 0) {
    adPressed_ = hit.adAction;
    controls_.AnswerAd(AdOverlay::Actions()[static_cast<std::size_t>(hit.adAction)].answer);
    return;
  }
  if (!hit.item) return;
  const ScreenItem& item = *hit.item;
  // Kept by name: the press may well destroy what it pressed (a screen closing itself).
  if (const GameObject* object = item.object.Get()) lastPressed_ = object->Path();
  // Through the pointer-press path, as a key or a tap on a phone would.
  if (item.kind == ItemKind::Slider) {
    dragging_ = item.object;
    controls_.SetSlider(item, WindowPainter::SliderValueAt(item, x));
    return;
  }
  pressed_ = item.object;
  controls_.Press(item);
}

void WindowHost::PointerMove(float x, float y) {
  const Hit hit = HitAt(x, y);
  GameObject* over = hit.item ? hit.item->object.Get() : nullptr;
  if (over != hovered_.Get() || hit.adAction != pointer_.adHovered ||
      hit.banner != pointer_.bannerHovered)
    dirty_ = true;
  hovered_ = over;
  pointer_.adHovered = hit.adAction;
  pointer_.bannerHovered = hit.banner;
  if (GameObject* dragged = dragging_.Get())
    if (const ScreenItem* item = view_.ItemFor(dragged))
      controls_.SetSlider(*item, WindowPainter::SliderValueAt(*item, x));
}

// Releasing triggers no action, since the press already acted in PointerDown; this just ends the
// highlight and the drag.
void WindowHost::PointerUp() {
  pressed_ = nullptr;
  dragging_ = nullptr;
  adPressed_ = -1;
  dirty_ = true;
}

void WindowHost::PlayerPress(int player, std::string_view input) {
  controls_.PlayerPress(player, input);
}

void WindowHost::HandleKey(const SDL_KeyboardEvent& key) {
  using Direction = ScreenControls::Direction;
  const bool battle = InBattle();
  // In a battle a held key is a held input (KeepHeld); its repeats add nothing.
  if (key.repeat && battle) return;
  dirty_ = true;
  // A field with the focus takes the typed text (SDL_TEXTINPUT) and Backspace; q, the
  // letters and the fight keys are text there.
  if (controls_.Typing()) {
    const SDL_Keycode sym = key.keysym.sym;
    if (sym == SDLK_BACKSPACE) {
      controls_.EraseText();
      return;
    }
    if (sym == SDLK_SPACE || sym == SDLK_COMMA || sym == SDLK_PERIOD ||
        (sym >= SDLK_a && sym <= SDLK_z))
      return;
  }
  // Letters are SDL's key codes for themselves, whatever the modifiers.
  if (PlayerTwoKeys::Active() && key.keysym.sym >= SDLK_a && key.keysym.sym <= SDLK_z)
    if (const char* press = PlayerTwoKeys::PressFor(key.keysym.sym, battle)) {
      PlayerPress(2, press);
      return;
    }
  switch (key.keysym.sym) {
    case SDLK_q:
      if ((key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI | KMOD_SHIFT)) == 0) quit_ = true;
      return;
    case SDLK_LEFT:
      controls_.Move(Direction::Left);
      return;
    case SDLK_RIGHT:
      controls_.Move(Direction::Right);
      return;
    case SDLK_UP:
      controls_.Move(Direction::Up);
      return;
    case SDLK_DOWN:
      controls_.Move(Direction::Down);
      return;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      controls_.Confirm();
      return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:  // a phone's back key
      controls_.Cancel();
      return;
    default:
      break;
  }
  // The fight's keys; in a battle its letters are fight keys, elsewhere they come as text
  // and press the items drawn with them.
  const int code = key.keysym.sym;
  const bool letter = code >= SDLK_a && code <= SDLK_z;
  if (letter && !battle) return;
  if (const char* press = FightKeys::PressFor(code)) {
    controls_.PlayerPress(press);
    return;
  }
  if (battle) TrainingKey(FightKeys::TrainingFor(code));
}

void WindowHost::HandleText(const char* text) {
  if (controls_.TypeText(text)) {
    dirty_ = true;
    return;
  }
  for (const char* c = text; *c; ++c) {
    const char key = *c;
    // Handled as keys above, or not keys of items.
    if (key == ' ' || key == ',' || key == '.' || key == 'q' ||
        static_cast<unsigned char>(key) >= 128)
      continue;
    if (InBattle() && FightKeys::IsFightKey(key)) continue;                   // a fight key there
    if (PlayerTwoKeys::Active() && PlayerTwoKeys::IsReserved(key)) continue;  // player 2's
    if (controls_.PressKey(key)) dirty_ = true;
  }
}

void WindowHost::HandleControllerButton(const SDL_ControllerButtonEvent& button, bool down) {
  if (!down) return;
  const int player = PlayerOf(button.which);
  if (player == 0) return;
  const bool battle = InBattle();
  using Direction = ScreenControls::Direction;
  if (player == 2) {
    // The second pad plays player 2 directly.
    switch (button.button) {
      case SDL_CONTROLLER_BUTTON_A:
        PlayerPress(2, battle ? "attack" : "confirm");
        return;
      case SDL_CONTROLLER_BUTTON_B:
        PlayerPress(2, battle ? "kick" : "cancel");
        return;
      case SDL_CONTROLLER_BUTTON_X:
        PlayerPress(2, "special");
        return;
      case SDL_CONTROLLER_BUTTON_Y:
        PlayerPress(2, "heavykick");
        return;
      case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        PlayerPress(2, "throw");
        return;
      case SDL_CONTROLLER_BUTTON_DPAD_UP:
        PlayerPress(2, "up");
        return;
      case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        PlayerPress(2, "down");
        return;
      case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        if (!battle) PlayerPress(2, "left");
        return;
      case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        if (!battle) PlayerPress(2, "right");
        return;
      default:
        return;
    }
  }
  dirty_ = true;
  switch (button.button) {
    case SDL_CONTROLLER_BUTTON_A:
      if (battle)
        controls_.PlayerPress("attack");
      else
        controls_.Confirm();
      return;
    case SDL_CONTROLLER_BUTTON_START:
      controls_.Confirm();
      return;
    case SDL_CONTROLLER_BUTTON_B:
      if (battle)
        controls_.PlayerPress("kick");
      else
        controls_.Cancel();
      return;
    case SDL_CONTROLLER_BUTTON_BACK:
      controls_.Cancel();
      return;
    case SDL_CONTROLLER_BUTTON_X:
      controls_.PlayerPress("special");
      return;
    case SDL_CONTROLLER_BUTTON_Y:
      controls_.PlayerPress("heavykick");
      return;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      controls_.PlayerPress("throw");
      return;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      controls_.Move(Direction::Up);
      return;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      controls_.Move(Direction::Down);
      return;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      if (!battle) controls_.Move(Direction::Left);
      return;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      if (!battle) controls_.Move(Direction::Right);
      return;
    default:
      return;
  }
}

// Slot 0 is player 1 and slot 1 is player 2; 0 means the pad is in no slot.
int WindowHost::PlayerOf(SDL_JoystickID id) const {
  for (std::size_t i = 0; i < controllers_.size(); ++i)
    if (controllers_[i] &&
        SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controllers_[i])) == id)
      return static_cast<int>(i) + 1;
  return 0;
}

void WindowHost::KeepHeld() {
  if (!InBattle() || controls_.AdShown()) return;
  // A held direction walks, a held down crouches, a held block keeps blocking: one press per
  // frame.
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  struct Held {
    bool left = false, right = false, down = false, block = false;
  };
  auto press = [&](int player, const Held& h) {
    if (h.left != h.right) PlayerPress(player, h.left ? "left" : "right");
    if (h.down) PlayerPress(player, "down");
    if (h.block) PlayerPress(player, "block");
  };
  Held one{keys[SDL_SCANCODE_LEFT] != 0, keys[SDL_SCANCODE_RIGHT] != 0,
           keys[SDL_SCANCODE_DOWN] != 0, keys[SDL_SCANCODE_COMMA] != 0};
  Held two;
  const bool twoKeys = PlayerTwoKeys::Active();
  if (twoKeys) {
    auto down = [&](SDL_Keycode key) { return keys[SDL_GetScancodeFromKey(key)] != 0; };
    two = {down(SDLK_a), down(SDLK_d), down(SDLK_s), down(SDLK_g)};
  }
  for (std::size_t i = 0; i < controllers_.size(); ++i) {
    SDL_GameController* pad = controllers_[i];
    if (!pad) continue;
    const int x = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
    const int y = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
    auto button = [pad](SDL_GameControllerButton b) {
      return SDL_GameControllerGetButton(pad, b) != 0;
    };
    const Held h{button(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || x < -kStickDeadZone,
                 button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || x > kStickDeadZone,
                 button(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || y > kStickDeadZone,
                 button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER)};
    Held& into = i == 0 ? one : two;
    into.left |= h.left;
    into.right |= h.right;
    into.down |= h.down;
    into.block |= h.block;
  }
  press(1, one);
  if (twoKeys || controllers_.size() > 1) press(2, two);
}

void WindowHost::TrainingKey(FightKeys::Training tool) {
  FightFramework* fw = FightFramework::Instance();
  if (!fw || !fw->IsTrainingBattle()) return;
  switch (tool) {
    case FightKeys::Training::Boxes:
      fw->ToggleHitBoxes();
      return;
    case FightKeys::Training::Dummy:
      fw->NextTrainingDummy();
      return;
    case FightKeys::Training::Record:
      fw->ToggleTrainingRecording();
      return;
    case FightKeys::Training::None:
      return;
  }
}

}  // namespace ringside
