#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

// A text label.
class Text : public Component {
 public:
  std::string text;
  static void Bind(TypeBuilder<Text>& b) { b.Field("text", &Text::text); }
  // Sets the text only when it differs, so a label refreshed every frame allocates
  // nothing while its value stays the same.
  void SetText(std::string_view value) {
    if (text != value) text.assign(value);
  }
};

}  // namespace ringside
