/*
 * Registers Collider2D, which binds no fields or operations.
 */
#include "platform/engine/widgets/Collider2D.h"

#include "platform/engine/Engine.h"

namespace ringside {

RINGSIDE_REGISTER_COMPONENT(Collider2D)

}  // namespace ringside
