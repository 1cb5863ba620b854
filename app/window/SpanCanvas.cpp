/*
 * Paints filled shapes into a block of ARGB pixels in memory, with hard edges. A shape finds the
 * pixel rows it touches, works out where it starts and ends at the height of each row's centre,
 * and passes that stretch to Span, which clips it sideways and writes or blends the pixels. The
 * shapes clip their own rows. Reset sets the size and clears the picture, so it comes before the
 * drawing of a frame.
 */
#include "window/SpanCanvas.h"

#include <algorithm>
#include <cmath>

namespace ringside {

namespace {

std::uint32_t Pack(Color c) {
  return static_cast<std::uint32_t>(c.a) << 24 | static_cast<std::uint32_t>(c.r) << 16 |
         static_cast<std::uint32_t>(c.g) << 8 | c.b;
}

// Source over destination, both straight (not premultiplied) ARGB.
std::uint32_t Over(std::uint32_t dst, Color src) {
  const std::uint32_t sa = src.a;
  const std::uint32_t da = dst >> 24;
  // Half-transparent over opaque: 128 + 255 * 127 / 255 = 255, and a channel of 200 over 100 gives
  // (25600 + 12700) / 255 = 150.
  const std::uint32_t outA = sa + da * (255 - sa) / 255;
  // Both layers are fully clear; the division by outA below would be by zero.
  if (outA == 0) return 0;
  auto channel = [&](std::uint32_t s, std::uint32_t d) {
    return (s * sa + d * da * (255 - sa) / 255) / outA;
  };
  return outA << 24 | channel(src.r, dst >> 16 & 255) << 16 | channel(src.g, dst >> 8 & 255) << 8 |
         channel(src.b, dst & 255);
}

Color Lerp(Color a, Color b, float t) {
  auto part = [t](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>(std::lround(x + (y - x) * t));
  };
  return {part(a.r, b.r), part(a.g, b.g), part(a.b, b.b), part(a.a, b.a)};
}

}  // namespace

void SpanCanvas::Reset(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  const std::size_t size = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  // The buffer grows but never shrinks, so it can be longer than the picture. Rows are packed at
  // the current width, and only the part in use is cleared.
  if (pixels_.size() < size) pixels_.resize(size);
  std::fill(pixels_.begin(), pixels_.begin() + static_cast<std::ptrdiff_t>(size), 0u);
}

void SpanCanvas::Span(int y, float from, float to, Color color) {
  if (y < 0 || y >= height_ || color.a == 0) return;
  // Pixels whose centres lie inside.
  const int x0 = std::max(0, static_cast<int>(std::ceil(from - 0.5f)));
  // The end is exclusive: 2.3 to 5.5 fills pixels 2, 3 and 4, as the centre 5.5 falls on the end.
  // Two shapes that share an edge therefore never both paint a pixel along it.
  const int x1 = std::min(width_, static_cast<int>(std::ceil(to - 0.5f)));
  if (x1 <= x0) return;
  std::uint32_t* row = pixels_.data() + static_cast<std::size_t>(y) * width_;
  // An opaque colour hides what was there, so the row is filled without reading it.
  if (color.a == 255) {
    std::fill(row + x0, row + x1, Pack(color));
    return;
  }
  for (int x = x0; x < x1; ++x) row[x] = Over(row[x], color);
}

void SpanCanvas::Rect(float x, float y, float w, float h, Color color) {
  const int y0 = std::max(0, static_cast<int>(std::ceil(y - 0.5f)));
  const int y1 = std::min(height_, static_cast<int>(std::ceil(y + h - 0.5f)));
  for (int row = y0; row < y1; ++row) Span(row, x, x + w, color);
}

// Finds the stretch of a rounded rectangle at height `row`, a pixel centre rather than a row
// number. False means nothing lies there, either above or below the box or because its width came
// out empty.
bool SpanCanvas::RoundedRow(float x, float y, float w, float h, float radius, float row,
                            float& from, float& to) {
  if (row < y || row > y + h) return false;
  from = x;
  to = x + w;
  // How far the row lies beyond the centre of the corner arc, towards the top or bottom edge; 0
  // along the straight sides.
  const float dy = row < y + radius       ? y + radius - row
                   : row > y + h - radius ? row - (y + h - radius)
                                          : 0;
  if (dy > 0) {
    // Pythagoras on the corner circle: with radius 10 and dy 6 the arc reaches 8 out from its
    // centre, so the row loses 2 at each end. The max keeps rounding from putting a negative
    // number under the root.
    const float inset = radius - std::sqrt(std::max(0.0f, radius * radius - dy * dy));
    from += inset;
    to -= inset;
  }
  return to > from;
}

void SpanCanvas::RoundedRect(float x, float y, float w, float h, float radius, Color top,
                             Color bottom) {
  radius = std::clamp(radius, 0.0f, std::min(w, h) / 2);
  const int y0 = std::max(0, static_cast<int>(std::ceil(y - 0.5f)));
  const int y1 = std::min(height_, static_cast<int>(std::ceil(y + h - 0.5f)));
  for (int row = y0; row < y1; ++row) {
    float from, to;
    const float centre = row + 0.5f;
    if (!RoundedRow(x, y, w, h, radius, centre, from, to)) continue;
    // The blend is taken at the row's centre, so a box 10 high starting on a whole pixel runs from
    // 0.05 to 0.95 and shows neither colour quite pure.
    Span(row, from, to, h > 1 ? Lerp(top, bottom, (centre - y) / h) : top);
  }
}

void SpanCanvas::RoundedOutline(float x, float y, float w, float h, float radius, float thickness,
                                Color color) {
  radius = std::clamp(radius, 0.0f, std::min(w, h) / 2);
  // Smaller by the thickness, so that both arcs share a centre: 8 with a thickness of 3 gives 5.
  const float inner = std::max(0.0f, radius - thickness);
  const int y0 = std::max(0, static_cast<int>(std::ceil(y - 0.5f)));
  const int y1 = std::min(height_, static_cast<int>(std::ceil(y + h - 0.5f)));
  for (int row = y0; row < y1; ++row) {
    float from, to, innerFrom, innerTo;
    const float centre = row + 0.5f;
    if (!RoundedRow(x, y, w, h, radius, centre, from, to)) continue;
    if (!RoundedRow(x + thickness, y + thickness, w - 2 * thickness, h - 2 * thickness, inner,
                    centre, innerFrom, innerTo)) {
      // The row misses the hole: it is in the top or bottom edge, or the frame is too thick to
      // leave one.
      Span(row, from, to, color);
      continue;
    }
    // The two sides never overlap, so a see-through frame blends once per pixel.
    Span(row, from, innerFrom, color);
    Span(row, innerTo, to, color);
  }
}

void SpanCanvas::Ellipse(float cx, float cy, float rx, float ry, Color color) {
  if (rx <= 0 || ry <= 0) return;
  const int y0 = std::max(0, static_cast<int>(std::ceil(cy - ry - 0.5f)));
  const int y1 = std::min(height_, static_cast<int>(std::ceil(cy + ry - 0.5f)));
  for (int row = y0; row < y1; ++row) {
    // Scaled to a circle of radius 1: with radii 10 and 5, a row 3 from the centre gives 0.6 and a
    // half width of 8.
    const float dy = (row + 0.5f - cy) / ry;
    if (dy * dy > 1) continue;
    const float half = rx * std::sqrt(1 - dy * dy);
    Span(row, cx - half, cx + half, color);
  }
}

void SpanCanvas::Convex(const float* xs, const float* ys, int count, Color color) {
  if (count < 3) return;
  const float top = *std::min_element(ys, ys + count);
  const float bottom = *std::max_element(ys, ys + count);
  const int y0 = std::max(0, static_cast<int>(std::ceil(top - 0.5f)));
  const int y1 = std::min(height_, static_cast<int>(std::ceil(bottom - 0.5f)));
  for (int row = y0; row < y1; ++row) {
    const float centre = row + 0.5f;
    // Inside out to begin with, so a row that no edge crosses stays empty and is skipped.
    float from = 1e9f, to = -1e9f;
    for (int i = 0; i < count; ++i) {
      const int j = (i + 1) % count;
      const float ya = ys[i], yb = ys[j];
      // A level edge has both ends on the same side and stops here, so the division below is never
      // by zero.
      if ((centre < ya) == (centre < yb)) continue;  // the edge does not cross this row
      const float x = xs[i] + (centre - ya) / (yb - ya) * (xs[j] - xs[i]);
      from = std::min(from, x);
      to = std::max(to, x);
    }
    // Only the outermost crossings count, which is why the outline must be convex: a notch would
    // be filled in.
    if (to > from) Span(row, from, to, color);
  }
}

void SpanCanvas::Capsule(float x0, float y0, float x1, float y1, float r, Color color) {
  const float dx = x1 - x0, dy = y1 - y0;
  const float length = std::sqrt(dx * dx + dy * dy);
  if (length > 0.01f) {
    // A sideways step of length r, at right angles to the line: from (0,0) to (10,0) with r 2 the
    // body spans y from -2 to 2.
    const float nx = -dy / length * r, ny = dx / length * r;
    const float xs[4] = {x0 + nx, x1 + nx, x1 - nx, x0 - nx};
    const float ys[4] = {y0 + ny, y1 + ny, y1 - ny, y0 - ny};
    Convex(xs, ys, 4, color);
  }
  // See-through ends would blend twice where they overlap the body: only opaque limbs
  // are drawn this way.
  Circle(x0, y0, r, color);
  // Both ends are drawn even when the body was too short to draw.
  Circle(x1, y1, r, color);
}

}  // namespace ringside
