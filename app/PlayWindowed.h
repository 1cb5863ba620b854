#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace ringside {

class AdBackend;
class Application;
class Settings;

// The game in the window when one can be had (`command` names who says why not): true
// with the window's exit code, or false, after saying why, to play on the terminal instead.
bool PlayWindowed(const std::string& command, Application& app, const Settings& settings,
                  const std::shared_ptr<AdBackend>& ads, bool headless, std::uint64_t frames,
                  int& exitCode);

}  // namespace ringside
