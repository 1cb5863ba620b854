/*
 * Each enable raises the referenced canvas one more sorting step, if there is one.
 */
#include "promo/ChartBoostDepth.h"

#include "platform/engine/widgets/Canvas.h"

namespace ringside {

void ChartBoostDepth::OnEnable() {
  if (Canvas* target = canvas.Get()) target->sortingOrder += 1;
}

RINGSIDE_REGISTER_COMPONENT(ChartBoostDepth)

}  // namespace ringside
