/*
 * Builds a named template when its root is first needed; after a SceneError root stays empty, so
 * the next call tries again.
 */
#include "platform/engine/Prefab.h"

#include "platform/engine/Engine.h"

namespace ringside {

GameObject* Prefab::Root() const {
  if (!root && engine && !name.empty()) {
    try {
      root = Ref<GameObject>(engine->PrefabTemplate(name));
    } catch (const SceneError& e) {
      engine->log().Error(e.what());
    }
  }
  return root.Get();
}

}  // namespace ringside
