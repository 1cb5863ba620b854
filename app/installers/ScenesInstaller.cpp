// The scene-loading package over the engine's own scene loading.
#include <memory>

#include "PlatformInstallers.h"
#include "platform/engine/Engine.h"
#include "platform/scenes/EngineSceneLoading.h"

namespace ringside {

RINGSIDE_PLATFORM_INSTALLER(20, scenes, [](InstallContext& context) {
  context.engine.services().Provide<SceneLoading>(
      std::make_shared<EngineSceneLoading>(context.engine));
})

}  // namespace ringside
