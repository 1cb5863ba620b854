/*
 * Registers del_playpref as a component type and does nothing else.
 */
#include "scene/del_playpref.h"

namespace ringside {

RINGSIDE_REGISTER_COMPONENT(del_playpref)

}  // namespace ringside
