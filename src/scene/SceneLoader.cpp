/*
 * Requests the scene sceneName as soon as it starts, or logs a warning without a loading service.
 * The request does not wait for time, which only delays the call to Switch.
 */
#include "scene/SceneLoader.h"

#include "platform/engine/Engine.h"
#include "platform/scenes/SceneLoading.h"

namespace ringside {

void SceneLoader::Bind(TypeBuilder<SceneLoader>& b) {
  b.Field("time", &SceneLoader::time);
  b.Field("sceneName", &SceneLoader::sceneName);
  b.Operation("Switch", &SceneLoader::Switch);
}

void SceneLoader::Start() {
  if (auto* loading = engine().services().Get<SceneLoading>())
    loading->LoadScene(sceneName);
  else
    engine().log().Warning("SceneLoader: no scene loading service for " + sceneName);
  Invoke("Switch", time);
}

void SceneLoader::Switch() {}

RINGSIDE_REGISTER_COMPONENT(SceneLoader)

}  // namespace ringside
