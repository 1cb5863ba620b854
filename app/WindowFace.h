#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace ringside {

class AdBackend;
class Application;
class ScenarioContext;
class Settings;

// The window host as the rest of the program reaches it: the module "window" (SDL2 with
// its fonts, pictures and sound, app/window/), opened the first time a command asks for a
// window, so that the terminal game and the other commands never load SDL. The module
// also brings the script commands of a drawn run (click, screenshot...).
struct WindowFace {
  bool (*displayAvailable)() = nullptr;
  // PlayInWindow and WindowScenario::Attach.
  int (*play)(Application& app, const Settings& settings, std::shared_ptr<AdBackend> ads,
              bool headless, std::uint64_t frames) = nullptr;
  void (*attachScenario)(ScenarioContext& context, bool headless) = nullptr;

  static bool Provide(WindowFace face);
  // The window, its module opened the first time; null, with why in `error` (this build
  // has no window, or the module cannot be opened), when there is none.
  static const WindowFace* Get(std::string& error);
};

}  // namespace ringside
