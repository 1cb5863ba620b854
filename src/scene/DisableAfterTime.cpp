/*
 * Switches its object off once: Start launches a routine that waits waitTime seconds and then
 * deactivates the object.
 */
#include "scene/DisableAfterTime.h"

#include "platform/engine/GameObject.h"

namespace ringside {

void DisableAfterTime::Start() { StartRoutine(DisableLater()); }

Routine DisableAfterTime::DisableLater() {
  WaitForSeconds wait{waitTime};
  co_await wait;
  gameObject().SetActive(false);
}

RINGSIDE_REGISTER_COMPONENT(DisableAfterTime)

}  // namespace ringside
