/*
 * Registers InputField with the type registry; its behaviour is in the header.
 */
#include "platform/engine/widgets/InputField.h"

namespace ringside {

RINGSIDE_REGISTER_COMPONENT(InputField)

}  // namespace ringside
