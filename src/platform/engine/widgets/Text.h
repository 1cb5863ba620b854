#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

// Where a label's lines sit across its rectangle.
enum class TextAlignment : std::uint8_t { Left, Center, Right };

// Scene files name it: "left", "center" or "right".
template <>
struct FieldCodec<TextAlignment> {
  static void Read(TextAlignment& out, const nlohmann::json& v, ReferenceResolver*) {
    const std::string name = v.is_string() ? v.get<std::string>() : std::string();
    if (name == "left")
      out = TextAlignment::Left;
    else if (name == "center")
      out = TextAlignment::Center;
    else if (name == "right")
      out = TextAlignment::Right;
    else
      throw FieldError("expected \"left\", \"center\" or \"right\", got " + v.dump());
  }
  static nlohmann::json Write(const TextAlignment& v) {
    return v == TextAlignment::Left ? "left" : v == TextAlignment::Right ? "right" : "center";
  }
  static void Remap(TextAlignment&, const RemapTable&) {}
};

// A text label. Its look (size in canvas units, colour, alignment, weight) is what a
// drawing host uses; lines longer than the label's rectangle wrap.
class Text : public Component {
 public:
  std::string text;
  int fontSize = 28;
  Color color;
  TextAlignment alignment = TextAlignment::Center;
  bool bold = false;

  static void Bind(TypeBuilder<Text>& b) {
    b.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("color", &Text::color)
        .Field("alignment", &Text::alignment)
        .Field("bold", &Text::bold);
  }
  // Sets the text only when it differs, so a label refreshed every frame allocates
  // nothing while its value stays the same.
  void SetText(std::string_view value) {
    if (text != value) text.assign(value);
  }
  // A number in plain decimal after an optional prefix ("$100", "+4"), likewise.
  void SetNumber(long long value, std::string_view prefix = {});
};

}  // namespace ringside
