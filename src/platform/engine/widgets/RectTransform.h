#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Rect.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/Vector.h"

namespace ringside {

// The rectangle of a user-interface element, laid out in its parent's rectangle.
//
// The anchors are points of the parent's rectangle (0,0 its bottom left, 1,1 its top
// right): where both meet, the element keeps `sizeDelta` as its size; where they are apart,
// it stretches with the parent and `sizeDelta` is added to the span between them. The
// element's pivot (0,0 its own bottom left) sits `anchoredPosition` away from the
// anchors' point at that same fraction. The defaults put the pivot at the element's centre
// and both anchors at the parent's centre, so `anchoredPosition` is an offset from there.
// Hosts lay out an element without one as its parent's centre (a widget) or as all of
// its parent (a container).
class RectTransform : public Component {
 public:
  Vector2 anchoredPosition;
  Vector2 sizeDelta;
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};

  static void Bind(TypeBuilder<RectTransform>& b) {
    b.Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot);
  }

  // This element's rectangle inside its parent's (both in the same units, y up).
  Rect RectIn(const Rect& parent) const;
};

}  // namespace ringside
