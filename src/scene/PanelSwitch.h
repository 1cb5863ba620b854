#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

// Opens and closes a panel of the scene. A screen template cannot point into the scene,
// so it names the panel by its path instead, or it names a template of the panel: then
// each opening places a fresh copy of it in the scene (its components start anew, as on
// a scene load) and closing removes that copy. A panel that is itself such a copy closes
// with `destroyOnClose`.
class PanelSwitch : public Component {
 public:
  static void Bind(TypeBuilder<PanelSwitch>& b);
  void Open();
  void Close();

  Ref<GameObject> panel;
  std::string panelPath;
  Prefab panelTemplate;
  bool destroyOnClose = false;

 private:
  GameObject* Target();

  Ref<GameObject> copy_;  // the copy of panelTemplate this switch opened
};

}  // namespace ringside
