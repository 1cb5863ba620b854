#pragma once

#include <optional>
#include <string_view>

#include "platform/engine/widgets/Text.h"

namespace ringside {

// Shows a stored number in a label that is refreshed every frame: the text is formatted
// and set only when the number changes, so a steady frame allocates nothing.
class StoredNumberLabel {
 public:
  void Show(Text* label, int value) {
    if (!label || shown_ == value) return;
    label->SetNumber(value);
    shown_ = value;
  }

 private:
  std::optional<int> shown_;
};

}  // namespace ringside
