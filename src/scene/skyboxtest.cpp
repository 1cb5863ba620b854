/*
 * Sets the active scene's sky to skybox1 on a press; without an active scene nothing happens.
 */
#include "scene/skyboxtest.h"

#include "platform/engine/Engine.h"

namespace ringside {

void skyboxtest::OnPointerDown() {
  if (Scene* scene = engine().ActiveScene()) scene->SetSkybox(skybox1);
}

RINGSIDE_REGISTER_COMPONENT(skyboxtest)

}  // namespace ringside
