/*
 * Reads the request limits from the settings, starting from the struct's defaults and forcing each
 * value into a fixed range.
 */
#include "platform/web/WebConfig.h"

#include <algorithm>

#include "platform/engine/Settings.h"

namespace ringside {

WebConfig WebConfig::FromSettings(const Settings& settings) {
  WebConfig c;
  // A zero or negative setting becomes 0.01 seconds.
  c.connectTimeoutSeconds =
      std::max(0.01, settings.Get<double>("web.connectTimeoutSeconds", c.connectTimeoutSeconds));
  c.readTimeoutSeconds =
      std::max(0.01, settings.Get<double>("web.readTimeoutSeconds", c.readTimeoutSeconds));
  c.deadlineSeconds =
      std::max(0.01, settings.Get<double>("web.deadlineSeconds", c.deadlineSeconds));
  c.maxRedirects = std::max(0, settings.Get<int>("web.maxRedirects", c.maxRedirects));
  // Clamps before the cast, because converting a negative or too large double to an unsigned
  // integer is undefined: -1 gives 0 and 1e15 gives 1e12.
  auto bytes = [&settings](const char* key, std::size_t fallback) {
    double cap = settings.Get<double>(key, static_cast<double>(fallback));
    return static_cast<std::size_t>(std::clamp(cap, 0.0, 1e12));
  };
  c.maxHeaderBytes = bytes("web.maxHeaderBytes", c.maxHeaderBytes);
  c.maxBodyBytes = bytes("web.maxBodyBytes", c.maxBodyBytes);
  c.workers = std::clamp(settings.Get<int>("web.workers", c.workers), 1, 16);
  return c;
}

}  // namespace ringside
