#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/web/UrlOpener.h"
#include "view/FightKeys.h"
#include "view/ScreenControls.h"
#include "view/ScreenView.h"
#include "window/WindowPainter.h"

namespace ringside {

class AdBackend;
class Application;
class Engine;
class SdlSound;
class SdlWindow;
class TextureCache;

// The playable window: draws the screen view at 60 frames per second and turns the
// mouse, touches, keys and game controllers into the same presses the terminal sends. A
// click or a touch presses what is drawn under it (the topmost pressable item of the
// topmost layer; a layer's own pictures keep presses from the layers under it), a slider
// follows a pointer dragging it. Keys are the terminal's. Losing the window's focus is
// the application's pause, regaining it the resume; closing the window quits as `q` does,
// and so does the game's own Quit.
class WindowHost {
 public:
  WindowHost(Engine& engine, SdlWindow& window, TextureCache& textures,
             std::shared_ptr<AdBackend> ads);
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  // Plays the application over this host's engine until the window closes or `q` (after
  // `maxFrames` drawn frames when above 0); it is started here and quit at the end.
  // With a sound, the game is heard through it while it runs.
  int Run(Application& app, std::uint64_t maxFrames = 0);
  // The sound that follows the audio devices and the application's pause (none: silent).
  void SetSound(SdlSound* sound) { sound_ = sound; }
  // What opens the addresses the game opens: the system's browser (SDL_OpenURL) unless a
  // stand-in is set; when it cannot, the address is shown for the player to open.
  void SetSystemBrowser(UrlOpener::Browser browser) { systemBrowser_ = std::move(browser); }

  // One by one, for scripts and benchmarks: every event SDL holds, then the frame built
  // and drawn (not presented), then shown.
  void HandleEvents();
  void Draw();
  void Present();
  // Closed by the player (the window's close button, `q`) or by the game's own Quit.
  bool QuitRequested() const;

  const ScreenView& view() const { return view_; }
  const WindowPainter& painter() const { return painter_; }
  // The path of the object the last pointer press reached (empty: none, or an ad's action).
  const std::string& LastPressed() const { return lastPressed_; }
  bool LastPressHitSomething() const { return lastPressHit_; }

 private:
  struct Hit {
    const ScreenItem* item = nullptr;
    int adAction = -1;
    bool banner = false;
  };
  bool OpenInBrowser(const std::string& address);
  void HandleEvent(const SDL_Event& event);
  void HandleWindowEvent(const SDL_WindowEvent& event);
  void HandleKey(const SDL_KeyboardEvent& key);
  void HandleText(const char* text);
  void HandleControllerButton(const SDL_ControllerButtonEvent& button, bool down);
  void PointerDown(float x, float y);
  void PointerMove(float x, float y);
  void PointerUp();
  Hit HitAt(float x, float y) const;
  void KeepHeld();
  void TrainingKey(FightKeys::Training tool);
  void SetPaused(bool paused);
  void PlayerPress(int player, std::string_view input);
  int PlayerOf(SDL_JoystickID id) const;
  // Window coordinates (mouse) and fractions of it (touch) to drawn pixels.
  void FromWindow(float& x, float& y) const;

  Engine& engine_;
  SdlWindow& window_;
  SdlSound* sound_ = nullptr;
  ScreenView view_;
  ScreenControls controls_;
  WindowPainter painter_;
  WindowPainter::Pointer pointer_;
  Ref<GameObject> hovered_, pressed_, dragging_;
  std::string lastPressed_;
  bool lastPressHit_ = false;
  int adPressed_ = -1;
  std::string notice_;          // a start-up problem, shown until the player's first press
  Application* app_ = nullptr;  // the run being drawn, from Run on
  bool quit_ = false;
  bool paused_ = false;
  bool dirty_ = true;
  std::uint64_t playerPressesBefore_ = 0;
  std::array<SDL_GameController*, 2> controllers_{};  // player 1's and player 2's
  UrlOpener::Browser systemBrowser_;
  std::shared_ptr<UrlOpener::Browser> browser_;  // handed to the engine's opener weakly
};

}  // namespace ringside
