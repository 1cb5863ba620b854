/*
 * Fills the window's options from the settings, each lookup falling back to the default the struct
 * already holds, and tells from two environment variables whether a display server is named.
 */
#include "window/WindowOptions.h"

#include <cstdlib>

#include "platform/engine/Settings.h"

namespace ringside {

WindowOptions WindowOptions::FromSettings(const Settings& settings) {
  WindowOptions options;
  options.width = settings.Get<int>("window.width", options.width);
  options.height = settings.Get<int>("window.height", options.height);
  options.title = settings.Get<std::string>("window.title", options.title);
  // The exact word "accelerated" is needed to leave the software renderer; a misspelt value keeps
  // it.
  options.software = settings.Get<std::string>("window.renderer", "software") != "accelerated";
  options.vsync = settings.Get<bool>("window.vsync", options.vsync);
  options.font = settings.Get<std::string>("window.font", options.font);
  options.boldFont = settings.Get<std::string>("window.boldFont", options.boldFont);
  return options;
}

bool WindowOptions::DisplayAvailable() {
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset.
    return value && *value;
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

}  // namespace ringside
