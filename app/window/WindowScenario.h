#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Color.h"
#include "view/ScreenItem.h"

namespace ringside {

class Engine;
class ScenarioContext;
class SdlSound;
class SdlWindow;
class TextureCache;
class WindowHost;

// A script run drawn (`ringside run --window`): a window over the script's application,
// drawn after every frame when it can be seen, and on demand (clicks, screenshots,
// colour checks) when it is offscreen, and heard (offscreen only when SDL_AUDIODRIVER
// names a driver). A restart gets a fresh host over the new application
// in the same window, heard through the same sound.
class WindowScenario {
 public:
  // Opens the window (offscreen when `headless` or when there is no display) and keeps it
  // in the context. Throws std::runtime_error when no window can be opened.
  static void Attach(ScenarioContext& context, bool headless);
  // The context's drawn run; throws a ScenarioFailure when the script is not run drawn.
  static WindowScenario& Of(ScenarioContext& context, const std::string& command);

  WindowScenario(ScenarioContext& context, bool headless);
  ~WindowScenario();

  // The host over the context's current application, with a frame drawn (not presented).
  WindowHost& DrawnHost();
  void Present();
  // A left click at drawn pixels, through SDL's own event queue, handled by the host.
  void ClickAt(float x, float y);
  // A key pressed and released through SDL's own event queue (with its text, for a
  // printable key), handled by the host; false when SDL knows no key of that name.
  bool KeyPress(const std::string& name);
  // The share (0 to 1) of the drawn pixels in `rect` within `tolerance` of `color` on
  // every channel; `closest` gets the nearest colour seen.
  float ShareOf(const ScreenRect& rect, Color color, int tolerance, Color& closest);
  SdlWindow& window() { return *window_; }
  SdlSound& sound() { return *sound_; }
  bool headless() const { return headless_; }
  // The last address the host handed to its browser (the script's stand-in).
  const std::string& browsed() const { return browsed_; }

 private:
  WindowHost& Host();

  ScenarioContext& context_;
  bool headless_;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<SdlSound> sound_;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<WindowHost> host_;
  const Engine* hostEngine_ = nullptr;
  std::string browsed_;
};

}  // namespace ringside
