#include "scene/Turning.h"

#include "platform/framework/FightFramework.h"
#include "progress/StoredKeys.h"

namespace ringside {
namespace {
void Show(const Ref<GameObject>& object, bool visible) {
  if (GameObject* o = object.Get()) o->SetActive(visible);
}

// The position of the framework's selected stage in its list, -1 for none.
int BattleStage() {
  const FightFramework* fw = FightFramework::Instance();
  const StageRecord* stage = fw ? fw->GetStage() : nullptr;
  if (!stage) return -1;
  for (std::size_t k = 0; k < fw->stages.size(); ++k)
    if (&fw->stages[k] == stage) return static_cast<int>(k);
  return -1;
}
}  // namespace

void Turning::Bind(TypeBuilder<Turning>& b) {
  b.Field("stage1", &Turning::stage1);
  b.Field("stage2", &Turning::stage2);
  b.Field("stage3", &Turning::stage3);
}

void Turning::Start() {
  const int battleStage = BattleStage();
  const int stage = battleStage >= 0 ? battleStage : keys::stagenumber.Get();
  if (stage < 0 || stage > 2) return;  // an unknown stage leaves the scene as it is
  Show(stage1, stage == 0);
  Show(stage2, stage == 1);
  Show(stage3, stage == 2);
}

RINGSIDE_REGISTER_COMPONENT(Turning)

}  // namespace ringside
