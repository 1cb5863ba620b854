#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace ringside {

class Engine;

// A screen template or other prefab, by name: the root of a template tree held by the
// engine. A scene's load builds each template it names unless the prototypes already
// know it builds cleanly (Engine::PrefabNamed); such a one is built on first use.
struct Prefab {
  mutable Ref<GameObject> root;  // empty until built
  std::string name;
  Engine* engine = nullptr;  // builds it when it is first used; null: `root` only

  // The template's root, built now if it was left for later; null (and one error line)
  // should that build fail.
  GameObject* Root() const;
  explicit operator bool() const { return root || (engine && !name.empty()); }
};

}  // namespace ringside
