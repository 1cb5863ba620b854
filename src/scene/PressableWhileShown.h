#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

// Lets its button be pressed only while a panel of the scene is shown: a "hide" button
// that would do nothing looks disabled. A screen template names the panel by its path.
class PressableWhileShown : public Component {
 public:
  static void Bind(TypeBuilder<PressableWhileShown>& b);
  void Update() override;

  std::string panelPath;

 private:
  Ref<GameObject> panel_;
  bool lookedUp_ = false;
};

}  // namespace ringside
