/*
 * Registers NewBehaviourScript as a component type and does nothing else.
 */
#include "scene/NewBehaviourScript.h"

namespace ringside {

RINGSIDE_REGISTER_COMPONENT(NewBehaviourScript)

}  // namespace ringside
