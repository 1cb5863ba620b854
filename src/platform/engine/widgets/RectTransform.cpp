/*
 * Computes an element's rectangle from its parent's.
 */
#include "platform/engine/widgets/RectTransform.h"

#include "platform/engine/Engine.h"

namespace ringside {

Rect RectTransform::RectIn(const Rect& parent) const {
  const float left = parent.x + anchorMin.x * parent.width;
  const float bottom = parent.y + anchorMin.y * parent.height;
  const float spanX = (anchorMax.x - anchorMin.x) * parent.width;
  const float spanY = (anchorMax.y - anchorMin.y) * parent.height;
  const float width = spanX + sizeDelta.x;
  const float height = spanY + sizeDelta.y;
  // With the default anchors and pivot, a 200 by 100 parent at the origin, sizeDelta (40, 20) and
  // anchoredPosition (10, 0), the pivot lies at (110, 50) and the result is {90, 40, 40, 20}.
  const float pivotX = left + spanX * pivot.x + anchoredPosition.x;
  const float pivotY = bottom + spanY * pivot.y + anchoredPosition.y;
  return {pivotX - pivot.x * width, pivotY - pivot.y * height, width, height};
}

RINGSIDE_REGISTER_COMPONENT(RectTransform)

}  // namespace ringside
