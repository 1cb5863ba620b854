#include "window/SdlWindow.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <memory>
#include <stdexcept>

#include "platform/engine/Color.h"

namespace ringside {

namespace {
[[noreturn]] void Fail(const std::string& what, const char* reason) {
  throw std::runtime_error(what + ": " + (reason && *reason ? reason : "unknown reason"));
}
}  // namespace

SdlWindow::SdlWindow(const WindowOptions& options) : options_(options) {
  if (options.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  // A window's own surface is shown through an extra accelerated renderer unless told
  // otherwise: ten milliseconds a frame under a software GL.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // A touch arrives as finger events only, a mouse as mouse events only: no press twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_APP_NAME, options.title.c_str());
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) Fail("no window", SDL_GetError());
  // Controllers are welcome but not needed.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (TTF_Init() != 0) {
    SDL_Quit();
    Fail("no fonts", TTF_GetError());
  }
  IMG_Init(IMG_INIT_PNG);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.headless) flags |= SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, flags);
  if (!window_) {
    const std::string reason = SDL_GetError();
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    Fail("no window", reason.c_str());
  }
  SDL_SetWindowMinimumSize(window_, 320, 180);
  const Uint32 vsync = options.vsync && !options.headless ? SDL_RENDERER_PRESENTVSYNC : 0;
  // Offscreen there is no display to wait for, and a GL context costs tens of milliseconds
  // to make: the software renderer draws what a test or a benchmark needs.
  if (!options.software && !options.headless)
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    const std::string reason = SDL_GetError();
    SDL_DestroyWindow(window_);
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    Fail("no renderer", reason.c_str());
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlWindow::~SdlWindow() {
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  IMG_Quit();
  TTF_Quit();
  SDL_Quit();
}

const char* SdlWindow::RendererName() const {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "unknown";
}

void SdlWindow::OutputSize(int& width, int& height) const {
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0)
    SDL_GetWindowSize(window_, &width, &height);
}

float SdlWindow::PixelRatio() const {
  int drawable = 0, height = 0, window = 0;
  OutputSize(drawable, height);
  SDL_GetWindowSize(window_, &window, &height);
  return window > 0 ? static_cast<float>(drawable) / window : 1.0f;
}

bool SdlWindow::SavePng(const std::string& path, std::string& error) const {
  int width = 0, height = 0;
  OutputSize(width, height);
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888),
      &SDL_FreeSurface);
  if (!surface ||
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888, surface->pixels,
                           surface->pitch) != 0 ||
      IMG_SavePNG(surface.get(), path.c_str()) != 0) {
    error = SDL_GetError();
    return false;
  }
  return true;
}

bool SdlWindow::ReadPixel(int x, int y, Color& out) const {
  Uint32 pixel = 0;
  const SDL_Rect one{x, y, 1, 1};
  if (SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGB888, &pixel, 4) != 0) return false;
  out = {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
         static_cast<std::uint8_t>(pixel), 255};
  return true;
}

}  // namespace ringside
