/*
 * Passes each scene request straight on to the engine it holds.
 */
#include "platform/scenes/EngineSceneLoading.h"

#include "platform/engine/Engine.h"

namespace ringside {

void EngineSceneLoading::LoadScene(std::string_view sceneName) { engine_.LoadScene(sceneName); }

}  // namespace ringside
