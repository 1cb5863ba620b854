/*
 * Registers csAnimationPlay as a component type and does nothing else.
 */
#include "scene/csAnimationPlay.h"

namespace ringside {

RINGSIDE_REGISTER_COMPONENT(csAnimationPlay)

}  // namespace ringside
