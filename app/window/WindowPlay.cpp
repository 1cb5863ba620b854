/*
 * Builds the window, the textures on its renderer, the sound and then the host, which runs the
 * loop; as locals they are destroyed in reverse, so the textures go before the window whose
 * renderer they were given.
 */
#include "window/WindowPlay.h"

#include "Application.h"
#include "platform/ads/AdBackend.h"
#include "window/SdlSound.h"
#include "window/SdlWindow.h"
#include "window/TextureCache.h"
#include "window/WindowHost.h"

namespace ringside {

int PlayInWindow(Application& app, const Settings& settings, std::shared_ptr<AdBackend> ads,
                 bool headless, std::uint64_t frames) {
  WindowOptions options = WindowOptions::FromSettings(settings);
  // Set after FromSettings, so the caller's choice overrides whatever the settings gave.
  options.headless = headless;
  SdlWindow window(options);
  const std::string& content = app.engine().config().contentDir;
  TextureCache textures(window.renderer(), content + "/pictures", options.font, options.boldFont);
  SdlSound sound(content + "/sounds", app.engine().log(), headless);
  if (ads) ads->SetDefaultViewer(std::nullopt);  // the player decides each ad
  WindowHost host(app.engine(), window, textures, ads);
  host.SetSound(&sound);
  return host.Run(app, frames);
}

}  // namespace ringside
