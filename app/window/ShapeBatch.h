#pragma once

#include <SDL.h>

#include <vector>

#include "platform/engine/Color.h"

namespace ringside {

// Filled shapes gathered as triangles and drawn in one call. Its buffers keep their size
// from frame to frame, so drawing allocates nothing once they have grown.
class ShapeBatch {
 public:
  ShapeBatch();

  void Rect(float x, float y, float width, float height, Color color);
  // Two colours from top to bottom.
  void Gradient(float x, float y, float width, float height, Color top, Color bottom);
  void RoundedRect(float x, float y, float width, float height, float radius, Color color);
  // A frame of `thickness` inside the rectangle, with rounded corners.
  void RoundedOutline(float x, float y, float width, float height, float radius, float thickness,
                      Color color);
  void Circle(float x, float y, float radius, Color color);
  void Ellipse(float x, float y, float radiusX, float radiusY, Color color);
  // A thick line with round ends: a limb.
  void Capsule(float x0, float y0, float x1, float y1, float radius, Color color);
  void Triangle(float x0, float y0, float x1, float y1, float x2, float y2, Color color);
  // A convex polygon given as points around it.
  void Polygon(const SDL_FPoint* points, int count, Color color);

  // Draws what was gathered and empties the batch.
  void Flush(SDL_Renderer* renderer);
  bool Empty() const { return indices_.empty(); }

 private:
  int Vertex(float x, float y, Color color);
  void CornerFan(float cx, float cy, float radius, float from, Color color, std::vector<int>& ring);

  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<int> ring_;
  std::vector<int> outer_;
};

}  // namespace ringside
