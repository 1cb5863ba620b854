/*
 * Registers Image, making its bound fields reachable by name.
 */
#include "platform/engine/widgets/Image.h"

#include "platform/engine/Engine.h"

namespace ringside {

RINGSIDE_REGISTER_COMPONENT(Image)

}  // namespace ringside
