/*
 * Registers SlideCharacter as a component type and does nothing else.
 */
#include "scene/SlideCharacter.h"

namespace ringside {

RINGSIDE_REGISTER_COMPONENT(SlideCharacter)

}  // namespace ringside
