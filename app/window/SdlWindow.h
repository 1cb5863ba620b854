#pragma once

#include <SDL.h>

#include <string>

#include "window/WindowOptions.h"

namespace ringside {

struct Color;

// SDL's video, fonts and pictures for the life of one window with its renderer. Throws
// std::runtime_error, with SDL's reason, when any of them cannot be had.
class SdlWindow {
 public:
  explicit SdlWindow(const WindowOptions& options);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  const WindowOptions& options() const { return options_; }
  // The renderer's name ("software", "opengl"...).
  const char* RendererName() const;

  // The drawable size in pixels, which exceeds the window's size on a dense screen.
  void OutputSize(int& width, int& height) const;
  // Drawable pixels per window coordinate (mouse positions come in window coordinates).
  float PixelRatio() const;

  // The frame drawn since the last present, as a PNG; false (with `error`) on failure.
  bool SavePng(const std::string& path, std::string& error) const;
  // One pixel of the frame drawn since the last present.
  bool ReadPixel(int x, int y, Color& out) const;

 private:
  WindowOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace ringside
