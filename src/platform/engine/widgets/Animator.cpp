/*
 * Registers Animator by name during static initialization, before anything looks it up.
 */
#include "platform/engine/widgets/Animator.h"

#include "platform/engine/Engine.h"

namespace ringside {

RINGSIDE_REGISTER_COMPONENT(Animator)

}  // namespace ringside
