/*
 * Registers the label component, whose behaviour is all in its header.
 */
#include "platform/engine/widgets/Text.h"

#include "platform/engine/Engine.h"

namespace ringside {

RINGSIDE_REGISTER_COMPONENT(Text)

}  // namespace ringside
