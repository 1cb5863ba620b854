#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Color.h"

namespace ringside {

// Filled shapes drawn span by span into a buffer of 32-bit ARGB pixels, for the window's
// textures: SDL's software renderer draws triangles about a hundred times slower than it
// copies a texture, so shapes are drawn here (once for a look that stays, every frame for
// a fighter) and shown as textures. Its buffer only grows, so redrawing allocates nothing.
class SpanCanvas {
 public:
  // Clears to transparent at that size.
  void Reset(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  const std::uint32_t* pixels() const { return pixels_.data(); }

  // Opaque colours overwrite, see-through ones blend over what is there.
  void Rect(float x, float y, float w, float h, Color color);
  // From `top` at its top row to `bottom` at its last, rounded corners of `radius`.
  void RoundedRect(float x, float y, float w, float h, float radius, Color top, Color bottom);
  void RoundedRect(float x, float y, float w, float h, float radius, Color color) {
    RoundedRect(x, y, w, h, radius, color, color);
  }
  // A frame `thickness` wide inside the rectangle, following its rounded corners.
  void RoundedOutline(float x, float y, float w, float h, float radius, float thickness,
                      Color color);
  void Ellipse(float cx, float cy, float rx, float ry, Color color);
  void Circle(float cx, float cy, float r, Color color) { Ellipse(cx, cy, r, r, color); }
  // A thick line with round ends.
  void Capsule(float x0, float y0, float x1, float y1, float r, Color color);
  // A convex polygon, its corners in order.
  void Convex(const float* xs, const float* ys, int count, Color color);

 private:
  void Span(int y, float from, float to, Color color);
  // The rounded rectangle's row extent at y (pixel centre), false outside it.
  static bool RoundedRow(float x, float y, float w, float h, float radius, float row, float& from,
                         float& to);

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace ringside
