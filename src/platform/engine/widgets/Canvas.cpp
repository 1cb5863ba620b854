/*
 * Registers Canvas so that it can be created by name.
 */
#include "platform/engine/widgets/Canvas.h"

#include "platform/engine/Engine.h"

namespace ringside {

RINGSIDE_REGISTER_COMPONENT(Canvas)

}  // namespace ringside
