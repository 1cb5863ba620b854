#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"
#include "platform/engine/widgets/RectTransform.h"
#include "platform/engine/widgets/Text.h"
#include "platform/framework/StructCodec.h"

namespace ringside {

// An alert label of the battle HUD: shown at its initial position, it moves towards its
// final position while its timer runs.
struct AlertRecord {
  using IsFieldStruct = AlertRecord;
  Ref<Text> text;
  Vector2 initialPosition;
  Vector2 finalPosition;
  float movementSpeed = 15;
  // The label's rect transform once looked up; not a scene field.
  Ref<RectTransform> rect;

  template <class V>
  static void Members(V& v) {
    v("text", &AlertRecord::text);
    v("initialPosition", &AlertRecord::initialPosition);
    v("finalPosition", &AlertRecord::finalPosition);
    v("movementSpeed", &AlertRecord::movementSpeed);
  }
};

}  // namespace ringside
