/*
 * Loads the scene chosen by the bound sceneIndex field when the component starts, and does nothing
 * afterwards.
 */
#include "platform/framework/GameSceneLauncher.h"

#include "platform/engine/Engine.h"

namespace ringside {

void GameSceneLauncher::Bind(TypeBuilder<GameSceneLauncher>& b) {
  b.Field("sceneIndex", &GameSceneLauncher::sceneIndex);
}

void GameSceneLauncher::Start() { engine().LoadScene(sceneIndex); }

RINGSIDE_REGISTER_COMPONENT(GameSceneLauncher)

}  // namespace ringside
