#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

// Screen-size conversions against a 1280 x 720 reference layout, and switches for
// lists of objects. The screen size comes from the settings "display.width" and
// "display.height".
class AppController_Vantor : public Component {
 public:
  static void Bind(TypeBuilder<AppController_Vantor>& b);

  static float getMWidth(float pWidth);
  static float getMHeight(float pHeight);
  static float getRWidth(float pWidth);
  static float getRHeight(float pHeight);
  static void ButtonsOff(std::vector<Ref<GameObject>> objects, bool trueOrFalse);
  static void CollidersOff(std::vector<Ref<GameObject>> objects, bool trueOrFalse);

  static constexpr float kReferenceWidth = 1280.0f;
  static constexpr float kReferenceHeight = 720.0f;

 private:
  static float ScreenWidth();
  static float ScreenHeight();
};

}  // namespace ringside
