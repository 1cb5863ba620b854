#include "window/WindowScenario.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/ads/AdBackend.h"
#include "scenario/ScenarioContext.h"
#include "window/SdlSound.h"
#include "window/SdlWindow.h"
#include "window/TextureCache.h"
#include "window/WindowHost.h"

namespace ringside {

void WindowScenario::Attach(ScenarioContext& context, bool headless) {
  auto drawn = std::make_shared<WindowScenario>(context, headless);
  WindowScenario* self = drawn.get();
  context.extras().Provide<WindowScenario>(std::move(drawn));
  context.afterRestart = [self] {
    // The new application may well have its engine where the old one was: a new host,
    // and none of the events the old one left (it stops reading them once it quits).
    self->host_.reset();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    self->context_.engine().audio().SetOutput(self->sound_.get());
  };
  // A window someone can watch shows every frame; an offscreen one draws when asked.
  if (!self->headless_)
    context.afterFrame = [self] {
      WindowHost& host = self->DrawnHost();
      host.HandleEvents();
      self->Present();
    };
}

WindowScenario& WindowScenario::Of(ScenarioContext& context, const std::string& command) {
  auto* drawn = context.extras().Get<WindowScenario>();
  if (!drawn) throw ScenarioFailure(command + " needs a drawn run: ringside run --window FILE");
  return *drawn;
}

WindowScenario::WindowScenario(ScenarioContext& context, bool headless)
    : context_(context), headless_(headless || !WindowOptions::DisplayAvailable()) {
  WindowOptions options = WindowOptions::FromSettings(context.settings());
  options.headless = headless_;
  // Scripts run faster than real time: no waiting for the display; and every machine
  // draws them the same, whatever its graphics.
  options.vsync = false;
  options.software = true;
  window_ = std::make_unique<SdlWindow>(options);
  sound_ = std::make_unique<SdlSound>(Application::ContentDir(context.settings()) + "/sounds",
                                      context.log(), headless_);
  sound_->Open();  // without a device the game plays silent, and is heard once one comes
  context.engine().audio().SetOutput(sound_.get());
  textures_ = std::make_unique<TextureCache>(
      window_->renderer(), Application::ContentDir(context.settings()) + "/pictures", options.font,
      options.boldFont);
}

WindowScenario::~WindowScenario() {
  context_.afterRestart = nullptr;
  context_.engine().audio().SetOutput(nullptr);
  host_.reset();
  textures_.reset();
  sound_.reset();
  window_.reset();
}

WindowHost& WindowScenario::Host() {
  if (!host_ || hostEngine_ != &context_.engine()) {
    host_.reset();
    host_ = std::make_unique<WindowHost>(context_.engine(), *window_, *textures_,
                                         context_.device().backends().Shared<AdBackend>());
    host_->SetSound(sound_.get());
    // A script opens no browser: the host hands its addresses to a stand-in that keeps them.
    host_->SetSystemBrowser([this](const std::string& address) {
      browsed_ = address;
      return true;
    });
    hostEngine_ = &context_.engine();
  }
  return *host_;
}

WindowHost& WindowScenario::DrawnHost() {
  WindowHost& host = Host();
  host.Draw();
  return host;
}

void WindowScenario::Present() { SDL_RenderPresent(window_->renderer()); }

void WindowScenario::ClickAt(float x, float y) {
  WindowHost& host = DrawnHost();
  const float ratio = window_->PixelRatio();
  SDL_Event event{};
  event.button.windowID = SDL_GetWindowID(window_->window());
  event.button.which = 0;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.clicks = 1;
  // SDL mouse events carry window coordinates, not drawn pixels: at a pixel ratio of 2, a click at
  // drawn x 300 is sent as 150.
  event.button.x = static_cast<Sint32>(x / ratio);
  event.button.y = static_cast<Sint32>(y / ratio);
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.state = SDL_PRESSED;
  SDL_PushEvent(&event);
  event.type = SDL_MOUSEBUTTONUP;
  event.button.state = SDL_RELEASED;
  SDL_PushEvent(&event);
  host.HandleEvents();
  Present();
}

bool WindowScenario::KeyPress(const std::string& name) {
  const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
  if (key == SDLK_UNKNOWN) return false;
  WindowHost& host = DrawnHost();
  SDL_Event event{};
  event.key.windowID = SDL_GetWindowID(window_->window());
  event.key.keysym.sym = key;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  SDL_PushEvent(&event);
  // A printable key types its character too, as a keyboard does.
  if (name.size() == 1 && name[0] > ' ' && static_cast<unsigned char>(name[0]) < 128) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = event.key.windowID;
    text.text.text[0] = name[0];
    SDL_PushEvent(&text);
  }
  event.type = SDL_KEYUP;
  event.key.state = SDL_RELEASED;
  SDL_PushEvent(&event);
  // The host takes one player press per frame; here all of this key's events are handled.
  while (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
    host.HandleEvents();
  Present();
  return true;
}

// The rectangle is cut to the output: x -5 with width 20 reads columns 0 to 14. When nothing is
// left, or the read fails, the share is 0 and `closest` stays as the caller set it.
float WindowScenario::ShareOf(const ScreenRect& rect, Color color, int tolerance, Color& closest) {
  int width = 0, height = 0;
  window_->OutputSize(width, height);
  const int x0 = std::clamp(static_cast<int>(rect.x), 0, width);
  const int y0 = std::clamp(static_cast<int>(rect.y), 0, height);
  const int x1 = std::clamp(static_cast<int>(rect.x + rect.width), 0, width);
  const int y1 = std::clamp(static_cast<int>(rect.y + rect.height), 0, height);
  if (x1 <= x0 || y1 <= y0) return 0;
  std::vector<Uint32> pixels(static_cast<std::size_t>((x1 - x0) * (y1 - y0)));
  const SDL_Rect region{x0, y0, x1 - x0, y1 - y0};
  if (SDL_RenderReadPixels(window_->renderer(), &region, SDL_PIXELFORMAT_RGB888, pixels.data(),
                           (x1 - x0) * 4) != 0)
    return 0;
  std::size_t matching = 0;
  int best = 1 << 30;
  for (Uint32 pixel : pixels) {
    const int r = static_cast<int>(pixel >> 16 & 255), g = static_cast<int>(pixel >> 8 & 255),
              b = static_cast<int>(pixel & 255);
    // The largest channel difference decides: (190, 104, 50) against (200, 100, 50) is 10 apart,
    // so it matches from tolerance 10 up.
    const int distance =
        std::max({std::abs(r - color.r), std::abs(g - color.g), std::abs(b - color.b)});
    if (distance <= tolerance) ++matching;
    if (distance < best) {
      best = distance;
      closest = {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                 static_cast<std::uint8_t>(b), 255};
    }
  }
  return static_cast<float>(matching) / static_cast<float>(pixels.size());
}

}  // namespace ringside
