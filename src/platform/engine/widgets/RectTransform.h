#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/Vector.h"

namespace ringside {

// The rectangle of a user-interface element.
class RectTransform : public Component {
 public:
  Vector2 anchoredPosition;
  static void Bind(TypeBuilder<RectTransform>& b) {
    b.Field("anchoredPosition", &RectTransform::anchoredPosition);
  }
};

}  // namespace ringside
