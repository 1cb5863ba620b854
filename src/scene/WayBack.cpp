#include "scene/WayBack.h"

namespace ringside {

RINGSIDE_REGISTER_COMPONENT(WayBack)

}  // namespace ringside
