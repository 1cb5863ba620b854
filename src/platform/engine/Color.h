#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ringside {

// A widget colour. Scene files write it "#RRGGBB" or "#RRGGBBAA".
struct Color {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  std::uint8_t a = 255;
  friend bool operator==(const Color&, const Color&) = default;

  // Null for anything but "#" and six or eight hexadecimal digits.
  static std::optional<Color> Parse(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    auto digit = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    std::uint8_t parts[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
      const int high = digit(text[1 + i * 2]), low = digit(text[2 + i * 2]);
      if (high < 0 || low < 0) return std::nullopt;
      parts[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
  }
};

}  // namespace ringside
