// The web pieces of a run: the HTTP client, the address opener and the picture store.
#include "PlatformInstallers.h"
#include "platform/engine/Engine.h"
#include "platform/web/DesktopUrlOpener.h"
#include "platform/web/HttpWebClient.h"
#include "platform/web/PictureStore.h"
#include "platform/web/WebAnswers.h"

namespace ringside {
namespace {

void InstallWeb(InstallContext& context) {
  Engine& engine = context.engine;
  // Answers already provided on the device are kept; an empty set is added only when there are
  // none, so replacing it unconditionally would lose what was set up earlier.
  if (!context.device.backends().Get<WebAnswers>())
    context.device.backends().Provide<WebAnswers>(std::make_shared<WebAnswers>());
  // The client is given a plain pointer to the engine, so it must not be used after the engine has
  // gone.
  engine.services().Provide<WebClient>(
      std::make_shared<HttpWebClient>(WebConfig::FromSettings(engine.settings()), &engine));
  const Settings& settings = engine.settings();
  // Unless the settings turn web.openWithDesktop on, the opener is told not to use the desktop.
  engine.services().Provide<UrlOpener>(std::make_shared<DesktopUrlOpener>(
      &engine.log(), settings.Get<bool>("web.openWithDesktop", false),
      settings.Get<std::string>("web.desktopOpener", "xdg-open"),
      DesktopUrlOpener::Places{engine.config().contentDir,
                               settings.Get<std::string>("store.detailsPage", "")}));
  engine.services().Provide<PictureStore>(std::make_shared<PictureStore>());
}

}  // namespace
}  // namespace ringside

RINGSIDE_PLATFORM_INSTALLER(10, web, ::ringside::InstallWeb)
