#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

// One line the player types (an address). The hosts hand it the typed characters while it
// has the focus; it keeps printable ASCII only, up to `characterLimit` of them. Enter
// submits it.
class InputField : public Component {
 public:
  std::string text;
  std::string placeholder;  // shown while the text is empty
  int characterLimit = 64;
  std::function<void()> onSubmit;

  static void Bind(TypeBuilder<InputField>& b) {
    b.Field("text", &InputField::text)
        .Field("placeholder", &InputField::placeholder)
        .Field("characterLimit", &InputField::characterLimit);
    b.Operation("Type", &InputField::Type)
        .Operation("Erase", &InputField::Erase)
        .Operation("Submit", &InputField::Submit);
  }

  // Adds what may be added of `typed`; the rest is ignored.
  void Type(std::string typed) {
    for (char c : typed)
      if (c >= 0x20 && c < 0x7f && static_cast<int>(text.size()) < characterLimit) text += c;
  }
  // The last character goes.
  void Erase() {
    if (!text.empty()) text.pop_back();
  }
  void Submit() {
    if (onSubmit) onSubmit();
  }
};

}  // namespace ringside
