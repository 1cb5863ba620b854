#pragma once

#include <cstddef>

namespace ringside {

class Settings;

// Limits of every request, from the settings' "web" section.
struct WebConfig {
  double connectTimeoutSeconds = 5;
  double readTimeoutSeconds = 10;
  int maxRedirects = 5;
  std::size_t maxBodyBytes = 4 * 1024 * 1024;
  int workers = 4;

  static WebConfig FromSettings(const Settings& settings);
};

}  // namespace ringside
