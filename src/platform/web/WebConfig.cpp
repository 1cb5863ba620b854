#include "platform/web/WebConfig.h"

#include <algorithm>

#include "platform/engine/Settings.h"

namespace ringside {

WebConfig WebConfig::FromSettings(const Settings& settings) {
  WebConfig c;
  c.connectTimeoutSeconds =
      std::max(0.01, settings.Get<double>("web.connectTimeoutSeconds", c.connectTimeoutSeconds));
  c.readTimeoutSeconds =
      std::max(0.01, settings.Get<double>("web.readTimeoutSeconds", c.readTimeoutSeconds));
  c.maxRedirects = std::max(0, settings.Get<int>("web.maxRedirects", c.maxRedirects));
  double cap = settings.Get<double>("web.maxBodyBytes", static_cast<double>(c.maxBodyBytes));
  c.maxBodyBytes = cap < 0 ? 0 : static_cast<std::size_t>(cap);
  c.workers = std::clamp(settings.Get<int>("web.workers", c.workers), 1, 16);
  return c;
}

}  // namespace ringside
