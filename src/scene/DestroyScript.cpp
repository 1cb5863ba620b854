/*
 * Schedules its object's destruction once, destroyTime seconds after the component starts.
 */
#include "scene/DestroyScript.h"

#include "platform/engine/Engine.h"

namespace ringside {

void DestroyScript::Start() { engine().Destroy(&gameObject(), destroyTime); }

RINGSIDE_REGISTER_COMPONENT(DestroyScript)

}  // namespace ringside
