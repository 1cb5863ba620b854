#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

// A user-interface canvas; higher sort orders draw in front.
class Canvas : public Component {
 public:
  int sortingOrder = 0;
  static void Bind(TypeBuilder<Canvas>& b) { b.Field("sortingOrder", &Canvas::sortingOrder); }
};

}  // namespace ringside
