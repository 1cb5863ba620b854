#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

// Asks the scene-loading package for the scene named sceneName when first active.
class SceneLoader : public Component {
 public:
  static void Bind(TypeBuilder<SceneLoader>& b);
  void Start() override;
  void Switch();

  int time = 0;
  std::string sceneName;
};

}  // namespace ringside
