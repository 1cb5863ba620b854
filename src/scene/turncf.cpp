/*
 * Rereads the stored switch every frame, so a change takes effect without notification; values
 * other than 0 and 1 change nothing.
 */
#include "scene/turncf.h"

#include "platform/prefs/PrefStore.h"
#include "progress/PrefKeys.h"

namespace ringside {

void turncf::Update() {
  GameObject* object = cf.Get();
  if (!object) return;
  const int value = PrefStore::Current().GetInt(keys::cf, 0);
  if (value == 1)
    object->SetActive(false);
  else if (value == 0)
    object->SetActive(true);
}

RINGSIDE_REGISTER_COMPONENT(turncf)

}  // namespace ringside
