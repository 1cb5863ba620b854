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
  bool software = false;  // the software renderer even where a faster one exists
  bool vsync = true;
  std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string boldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  static WindowOptions FromSettings(const Settings& settings);
  // True when a display server is reachable (X11 or Wayland named in the environment).
  static bool DisplayAvailable();
};

}  // namespace ringside
