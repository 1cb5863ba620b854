/*
 * Tries for a window in three steps: loading the window code, finding a display, playing.
 * Whichever fails prints its reason and returns false, leaving exitCode untouched.
 */
#include "PlayWindowed.h"

#include <iostream>
#include <stdexcept>

#include "WindowFace.h"

namespace ringside {

bool PlayWindowed(const std::string& command, Application& app, const Settings& settings,
                  const std::shared_ptr<AdBackend>& ads, bool headless, std::uint64_t frames,
                  int& exitCode) {
  std::string missing;
  const WindowFace* window = WindowFace::Get(missing);
  if (!window) {
    std::cerr << "ringside " << command << ": " << missing << '\n';
    return false;
  }
  if (!headless && !window->displayAvailable()) {
    std::cerr << "ringside " << command
              << ": no display (neither DISPLAY nor WAYLAND_DISPLAY is set)\n";
    return false;
  }
  // Only std::runtime_error becomes a false return; other exceptions go through to the caller,
  // which gets no chance to play on the terminal.
  try {
    exitCode = window->play(app, settings, ads, headless, frames);
    return true;
  } catch (const std::runtime_error& e) {
    std::cerr << "ringside " << command << ": " << e.what() << '\n';
    return false;
  }
}

}  // namespace ringside
