/*
 * Registers the switch component, whose behaviour is all in its header.
 */
#include "platform/engine/widgets/Toggle.h"

namespace ringside {

RINGSIDE_REGISTER_COMPONENT(Toggle)

}  // namespace ringside
