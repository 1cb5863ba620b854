#include "scene/Turning.h"

#include "platform/prefs/PrefStore.h"
#include "progress/PrefKeys.h"

namespace ringside {
namespace {
void Show(const Ref<GameObject>& object, bool visible) {
  if (GameObject* o = object.Get()) o->SetActive(visible);
}
}  // namespace

void Turning::Bind(TypeBuilder<Turning>& b) {
  b.Field("stage1", &Turning::stage1);
  b.Field("stage2", &Turning::stage2);
  b.Field("stage3", &Turning::stage3);
}

void Turning::Start() {
  const int stage = PrefStore::Current().GetInt(keys::stagenumber, 0);
  if (stage < 0 || stage > 2) return;  // an unknown stage leaves the scene as it is
  Show(stage1, stage == 0);
  Show(stage2, stage == 1);
  Show(stage3, stage == 2);
}

RINGSIDE_REGISTER_COMPONENT(Turning)

}  // namespace ringside
