/*
 * Registers Renderer, making its material field reachable by name.
 */
#include "platform/engine/widgets/Renderer.h"

#include "platform/engine/Engine.h"

namespace ringside {

RINGSIDE_REGISTER_COMPONENT(Renderer)

}  // namespace ringside
