#pragma once

#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

// A picture widget. `picture` names an asset, or the address a picture came from;
// `caption` is what a player is told it shows (empty for decoration). `color` tints the
// picture; an image without a picture is a panel of that colour.
class Image : public Component {
 public:
  std::string picture;
  std::string caption;
  Color color;
  bool preserveAspect = false;  // fitted inside the rectangle instead of filling it
  static void Bind(TypeBuilder<Image>& b) {
    b.Field("picture", &Image::picture)
        .Field("caption", &Image::caption)
        .Field("color", &Image::color)
        .Field("preserveAspect", &Image::preserveAspect);
  }
};

}  // namespace ringside
