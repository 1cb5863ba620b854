#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

// A picture widget. `picture` names an asset, or the address a picture came from;
// `caption` is what a player is told it shows (empty for decoration).
class Image : public Component {
 public:
  std::string picture;
  std::string caption;
  static void Bind(TypeBuilder<Image>& b) {
    b.Field("picture", &Image::picture).Field("caption", &Image::caption);
  }
};

}  // namespace ringside
