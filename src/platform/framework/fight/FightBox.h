#pragma once

#include <cstdint>

namespace ringside {

// A box on the stage in subunits: x forward of a fighter's feet (as the fighter faces), y up
// from the floor. Width 0 is no box.
struct FightBox {
  std::int32_t x = 0, y = 0, w = 0, h = 0;

  bool empty() const { return w <= 0 || h <= 0; }
  // Where it stands for a fighter at (feetX, feetY) facing +1 or -1: left, bottom, right, top.
  struct Placed {
    std::int32_t left, bottom, right, top;
  };
  Placed At(std::int32_t feetX, std::int32_t feetY, std::int32_t facing) const {
    const std::int32_t a = feetX + facing * x, b = feetX + facing * (x + w);
    return {a < b ? a : b, feetY + y, a < b ? b : a, feetY + y + h};
  }
  static bool Overlap(const Placed& a, const Placed& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
  }
};

}  // namespace ringside
