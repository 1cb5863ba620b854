#pragma once

#include <cstdint>
#include <memory>

namespace ringside {

class AdBackend;
class Application;
class Settings;

// `ringside play --window`: the game in a window until it is closed (or, with `frames`
// above 0, until that many frames were drawn). Throws std::runtime_error when no window
// can be opened; the application has not started then.
int PlayInWindow(Application& app, const Settings& settings, std::shared_ptr<AdBackend> ads,
                 bool headless, std::uint64_t frames);

}  // namespace ringside
