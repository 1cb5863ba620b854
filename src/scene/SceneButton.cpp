/*
 * Passes sceneName to the scene-loading service when its Load operation is invoked; without that
 * service it logs a warning and requests nothing.
 */
#include "scene/SceneButton.h"

#include "platform/engine/Engine.h"
#include "platform/scenes/SceneLoading.h"

namespace ringside {

void SceneButton::Bind(TypeBuilder<SceneButton>& b) {
  b.Field("sceneName", &SceneButton::sceneName);
  b.Operation("Load", &SceneButton::Load);
}

void SceneButton::Load() {
  if (auto* loading = engine().services().Get<SceneLoading>())
    loading->LoadScene(sceneName);
  else
    engine().log().Warning("SceneButton: no scene loading service for " + sceneName);
}

RINGSIDE_REGISTER_COMPONENT(SceneButton)

}  // namespace ringside
