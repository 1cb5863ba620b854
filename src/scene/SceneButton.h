#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

// A button's way to another scene (the menu to the showroom and back), through the
// scene-loading package.
class SceneButton : public Component {
 public:
  static void Bind(TypeBuilder<SceneButton>& b);
  void Load();

  std::string sceneName;
};

}  // namespace ringside
