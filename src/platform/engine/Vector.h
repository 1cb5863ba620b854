/*
 * Small float vectors compared member by member, with arithmetic and normalizing for three axes.
 */
#pragma once

#include <cmath>

namespace ringside {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;
  // Exact comparison without tolerance: values that differ only by rounding are unequal.
  friend bool operator==(const Vector2&, const Vector2&) = default;
};

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  friend bool operator==(const Vector3&, const Vector3&) = default;
  friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  // Unit length, or zero for a vector too short to scale.
  Vector3 Normalized() const {
    float m = Magnitude();
    // Avoids dividing by zero or nearly zero. A vector (3, 0, 4) has magnitude 5 and becomes (0.6,
    // 0, 0.8).
    if (m <= 1e-5f) return {};
    return {x / m, y / m, z / m};
  }
};

}  // namespace ringside
