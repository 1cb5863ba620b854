/*
 * Turns filled shapes into coloured triangles and hands them to SDL in one call. Each shape
 * appends its corners through Vertex and then index triples that name those corners, so triangles
 * share points instead of repeating them. Nothing reaches the renderer until Flush, which also
 * empties both lists. Triangles are drawn in the order they were added, so later shapes lie over
 * earlier ones.
 */
#include "window/ShapeBatch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ringside {

namespace {
// Six segments need seven points, as both ends of the quarter are kept; four corners make a ring
// of 28.
constexpr int kCornerSteps = 6;   // segments of a quarter circle
constexpr int kCircleSteps = 20;  // segments of a circle

SDL_Color ToSdl(Color color) { return {color.r, color.g, color.b, color.a}; }
}  // namespace

ShapeBatch::ShapeBatch() {
  vertices_.reserve(4096);
  indices_.reserve(8192);
  // A ring holds 28 indices, so these two never grow past their first allocation.
  ring_.reserve(64);
  outer_.reserve(64);
}

// The returned index counts from the last Flush and means nothing after the next one. The texture
// coordinate stays at zero because Flush draws without a texture.
int ShapeBatch::Vertex(float x, float y, Color color) {
  vertices_.push_back(SDL_Vertex{SDL_FPoint{x, y}, ToSdl(color), SDL_FPoint{0, 0}});
  return static_cast<int>(vertices_.size()) - 1;
}

void ShapeBatch::Triangle(float x0, float y0, float x1, float y1, float x2, float y2, Color color) {
  const int a = Vertex(x0, y0, color), b = Vertex(x1, y1, color), c = Vertex(x2, y2, color);
  indices_.insert(indices_.end(), {a, b, c});
}

void ShapeBatch::Rect(float x, float y, float width, float height, Color color) {
  Gradient(x, y, width, height, color, color);
}

// The upper two corners carry one colour and the lower two the other, and the renderer blends
// between them.
void ShapeBatch::Gradient(float x, float y, float width, float height, Color top, Color bottom) {
  if (width <= 0 || height <= 0) return;
  const int a = Vertex(x, y, top), b = Vertex(x + width, y, top);
  const int c = Vertex(x + width, y + height, bottom), d = Vertex(x, y + height, bottom);
  indices_.insert(indices_.end(), {a, b, c, a, c, d});
}

// Appends to `ring` without clearing it, so a caller can chain corners into one outline. Angles
// start at `from` and grow clockwise on the screen, since y points down: 0 is right, a quarter
// turn is down.
void ShapeBatch::CornerFan(float cx, float cy, float radius, float from, Color color,
                           std::vector<int>& ring) {
  for (int i = 0; i <= kCornerSteps; ++i) {
    const float angle = from + static_cast<float>(i) / kCornerSteps * std::numbers::pi_v<float> / 2;
    ring.push_back(Vertex(cx + std::cos(angle) * radius, cy + std::sin(angle) * radius, color));
  }
}

void ShapeBatch::RoundedRect(float x, float y, float width, float height, float radius,
                             Color color) {
  if (width <= 0 || height <= 0) return;
  // At most half the shorter side, or opposite corners would overlap: 50 asked for on a 40 by 20
  // box becomes 10, a pill.
  radius = std::clamp(radius, 0.0f, std::min(width, height) / 2);
  if (radius < 1) {
    Rect(x, y, width, height, color);
    return;
  }
  // A fan from the centre over the outline: four quarter circles joined by straight sides.
  const int centre = Vertex(x + width / 2, y + height / 2, color);
  constexpr float kPi = std::numbers::pi_v<float>;
  ring_.clear();
  // Bottom right, bottom left, top left, top right: the order the angles run in. Any other order
  // would make the joining sides cross the shape.
  CornerFan(x + width - radius, y + height - radius, radius, 0, color, ring_);
  CornerFan(x + radius, y + height - radius, radius, kPi / 2, color, ring_);
  CornerFan(x + radius, y + radius, radius, kPi, color, ring_);
  CornerFan(x + width - radius, y + radius, radius, 3 * kPi / 2, color, ring_);
  const std::size_t n = ring_.size();
  // The modulo joins the last point back to the first and so closes the outline.
  for (std::size_t i = 0; i < n; ++i)
    indices_.insert(indices_.end(), {centre, ring_[i], ring_[(i + 1) % n]});
}

void ShapeBatch::RoundedOutline(float x, float y, float width, float height, float radius,
                                float thickness, Color color) {
  if (width <= 0 || height <= 0 || thickness <= 0) return;
  radius = std::clamp(radius, thickness, std::min(width, height) / 2);
  constexpr float kPi = std::numbers::pi_v<float>;
  outer_.clear();
  ring_.clear();
  // Both arcs of a corner share a centre, so the frame is equally thick round the bend. With a
  // radius equal to the thickness this is 0 and the inner arc shrinks to a point.
  const float inner = radius - thickness;
  const float corners[4][3] = {{x + width - radius, y + height - radius, 0},
                               {x + radius, y + height - radius, kPi / 2},
                               {x + radius, y + radius, kPi},
                               {x + width - radius, y + radius, 3 * kPi / 2}};
  // Both rings get the same number of points at the same angles, so equal positions face each
  // other across the frame. Their vertices are stored interleaved, corner by corner, which is why
  // the indices are kept in two lists.
  for (const auto& corner : corners) {
    CornerFan(corner[0], corner[1], radius, corner[2], color, outer_);
    CornerFan(corner[0], corner[1], inner, corner[2], color, ring_);
  }
  const std::size_t n = outer_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    // One piece of the frame, between neighbouring points of both rings, as two triangles.
    indices_.insert(indices_.end(),
                    {outer_[i], outer_[j], ring_[j], outer_[i], ring_[j], ring_[i]});
  }
}

void ShapeBatch::Circle(float x, float y, float radius, Color color) {
  Ellipse(x, y, radius, radius, color);
}

void ShapeBatch::Ellipse(float x, float y, float radiusX, float radiusY, Color color) {
  if (radiusX <= 0 || radiusY <= 0) return;
  const int centre = Vertex(x, y, color);
  const int first = static_cast<int>(vertices_.size());
  // Stops short of the full turn, which would repeat the first point; the modulo below closes the
  // circle instead.
  for (int i = 0; i < kCircleSteps; ++i) {
    const float angle = static_cast<float>(i) / kCircleSteps * 2 * std::numbers::pi_v<float>;
    Vertex(x + std::cos(angle) * radiusX, y + std::sin(angle) * radiusY, color);
  }
  for (int i = 0; i < kCircleSteps; ++i)
    indices_.insert(indices_.end(), {centre, first + i, first + (i + 1) % kCircleSteps});
}

void ShapeBatch::Capsule(float x0, float y0, float x1, float y1, float radius, Color color) {
  const float dx = x1 - x0, dy = y1 - y0;
  const float length = std::sqrt(dx * dx + dy * dy);
  // Shorter than this, the direction would come from a division by almost zero; the two circles
  // alone then make a dot.
  if (length > 0.01f) {
    const float nx = -dy / length * radius, ny = dx / length * radius;
    const int a = Vertex(x0 + nx, y0 + ny, color), b = Vertex(x1 + nx, y1 + ny, color);
    const int c = Vertex(x1 - nx, y1 - ny, color), d = Vertex(x0 - nx, y0 - ny, color);
    indices_.insert(indices_.end(), {a, b, c, a, c, d});
  }
  Circle(x0, y0, radius, color);
  Circle(x1, y1, radius, color);
}

void ShapeBatch::Polygon(const SDL_FPoint* points, int count, Color color) {
  if (count < 3) return;
  const int first = static_cast<int>(vertices_.size());
  for (int i = 0; i < count; ++i) Vertex(points[i].x, points[i].y, color);
  // A fan from the first point, which fills correctly only when the shape is convex: five points
  // give (0,1,2), (0,2,3) and (0,3,4).
  for (int i = 1; i + 1 < count; ++i)
    indices_.insert(indices_.end(), {first, first + i, first + i + 1});
}

// Anything drawn straight to the renderer before this call ends up beneath the gathered shapes.
// Both lists must be emptied together, as the indices are positions in the vertex list; clearing
// keeps their memory for the next batch.
void ShapeBatch::Flush(SDL_Renderer* renderer) {
  if (!indices_.empty())
    SDL_RenderGeometry(renderer, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
  vertices_.clear();
  indices_.clear();
}

}  // namespace ringside
