#pragma once

#include <string>

namespace ringside {

class Settings;

// How the game's window is opened ("window" in the settings; the command line may
// override the first ones).
struct WindowOptions {
  int width = 1280;
  int height = 720;
  std::string title = "Ringside";
  bool headless = false;  // SDL's offscreen driver: drawn, never shown, no display needed
  // The software renderer: the window's drawing is made for it (about 1.5 ms a frame at
  // 1280x720) and it starts at once, where a GL context costs tens of milliseconds (a
  // hundred under a software GL). The graphics card's renderer ("accelerated") waits for
  // the display's refresh (vsync) where there is one.
  bool software = true;
  bool vsync = true;
  std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string boldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  static WindowOptions FromSettings(const Settings& settings);
  // True when a display server is reachable (X11 or Wayland named in the environment).
  static bool DisplayAvailable();
};

}  // namespace ringside
