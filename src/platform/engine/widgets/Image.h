#pragma once

#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

// A picture widget. `picture` names an asset, or the address a picture came from;
// `caption` is what a player is told it shows (empty for decoration). `color` tints the
// picture; an image without a picture is a panel of that colour. A picture fills its
// rectangle; `preserveAspect` fits it inside instead, `cover` fills the rectangle without
// distortion, cutting what overhangs (a backdrop in a window of any shape).
class Image : public Component {
 public:
  std::string picture;
  std::string caption;
  Color color;
  bool preserveAspect = false;
  bool cover = false;
  static void Bind(TypeBuilder<Image>& b) {
    b.Field("picture", &Image::picture)
        .Field("caption", &Image::caption)
        .Field("color", &Image::color)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("cover", &Image::cover);
  }
};

}  // namespace ringside
