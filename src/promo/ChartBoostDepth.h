#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

class Canvas;

// Raises its canvas's sort order by one each time its object becomes enabled, so the
// pop-up comes out in front of whatever opened since; there is no upper bound.
class ChartBoostDepth : public Component {
 public:
  static void Bind(TypeBuilder<ChartBoostDepth>& b) { b.Field("canvas", &ChartBoostDepth::canvas); }
  void OnEnable() override;

  Ref<Canvas> canvas;
};

}  // namespace ringside
