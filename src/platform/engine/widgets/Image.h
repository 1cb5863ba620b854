#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

// A picture widget. `picture` names an asset, or the address a picture came from.
class Image : public Component {
 public:
  std::string picture;
  static void Bind(TypeBuilder<Image>& b) { b.Field("picture", &Image::picture); }
};

}  // namespace ringside
