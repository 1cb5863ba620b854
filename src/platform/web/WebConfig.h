#pragma once

#include <cstddef>

namespace ringside {

class Settings;

// Limits of every request, from the settings' "web" section. Each one ends a request
// with a network error that names it.
struct WebConfig {
  double connectTimeoutSeconds = 5;
  double readTimeoutSeconds = 10;  // the longest wait for the next header line or body bytes
  double deadlineSeconds = 30;     // the whole request, redirects included
  int maxRedirects = 5;
  std::size_t maxHeaderBytes = 64 * 1024;  // the headers of one response
  std::size_t maxBodyBytes = 4 * 1024 * 1024;
  int workers = 4;  // requests on the network at once; the others wait their turn

  static WebConfig FromSettings(const Settings& settings);
};

}  // namespace ringside
