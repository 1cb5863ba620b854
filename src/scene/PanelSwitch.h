#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

// Opens and closes a panel of the scene. A screen template cannot point into the scene,
// so it names the panel by its path instead.
class PanelSwitch : public Component {
 public:
  static void Bind(TypeBuilder<PanelSwitch>& b);
  void Open();
  void Close();

  Ref<GameObject> panel;
  std::string panelPath;

 private:
  GameObject* Target();
};

}  // namespace ringside
