#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

class GameObject;

// The loading overlay: puts the pop-up's canvas at sort order 99 and removes itself
// 5 seconds later.
class LoadingScreen : public Component {
 public:
  static void Bind(TypeBuilder<LoadingScreen>& b) {
    b.Field("Canvas_Chartboost", &LoadingScreen::Canvas_Chartboost);
  }
  void Start() override;

  Ref<GameObject> Canvas_Chartboost;
};

}  // namespace ringside
