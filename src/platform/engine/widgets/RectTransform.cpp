#include "platform/engine/widgets/RectTransform.h"

#include "platform/engine/Engine.h"

namespace ringside {

RINGSIDE_REGISTER_COMPONENT(RectTransform)

}  // namespace ringside
