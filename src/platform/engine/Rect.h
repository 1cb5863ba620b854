#pragma once

namespace ringside {

// An axis-aligned rectangle in canvas units: left, bottom, width and height, y up.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace ringside
