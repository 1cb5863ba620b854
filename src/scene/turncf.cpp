/*
 * Polls the stored switch, so a change shows without a reload; values besides 0 and 1 change
 * nothing.
 */
#include "scene/turncf.h"

#include "progress/StoredKeys.h"

namespace ringside {

void turncf::Update() {
  GameObject* object = cf.Get();
  if (!object) return;
  const int value = keys::cf.Get();
  if (value == 1)
    object->SetActive(false);
  else if (value == 0)
    object->SetActive(true);
}

RINGSIDE_REGISTER_COMPONENT(turncf)

}  // namespace ringside
