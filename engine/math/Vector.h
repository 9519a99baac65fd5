/*
 * Small value types for positions, directions and screen points, with the arithmetic that the
 * quaternion and matrix code builds on. Near-zero lengths are dealt with here: Normalized gives
 * the zero vector and AngleBetween gives 0 instead of dividing. Equality is exact, with no
 * tolerance for rounding.
 */
#pragma once
// Vectors of the world: left-handed, +X right, +Y up, +Z forward. Units are metres.

#include <cmath>

namespace kb {

struct Vector2 {
  float x = 0, y = 0;

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  constexpr bool operator==(const Vector2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vector3&) const = default;

  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  // Skips the square root, so limits must be squared too: below 1e-12 means shorter than 1e-6.
  constexpr float SqrLength() const { return x * x + y * y + z * z; }
  Vector3 Normalized() const {
    float l = Length();
    // A vector too short to have a direction gives zero, which LookRotation detects through
    // SqrLength.
    return l > 1e-12f ? *this / l : Vector3{};
  }

  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }
  static constexpr Vector3 Forward() { return {0, 0, 1}; }
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }
constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Swapping the arguments flips the sign, so their order matters: Cross(Up, Forward) is Right.
constexpr Vector3 Cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
// t is not clamped, unlike in the quaternion Lerp: 1.5 lands half the distance beyond b.
constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

// Degrees between two directions, 0 to 180; 0 when either has no length.
inline float AngleBetween(Vector3 a, Vector3 b) {
  const float lengths = a.Length() * b.Length();
  if (lengths < 1e-12f) return 0;
  float c = Dot(a, b) / lengths;
  // Rounding can leave c just outside [-1, 1], where acos returns NaN.
  c = c < -1 ? -1 : (c > 1 ? 1 : c);
  return std::acos(c) * 57.29577951308232f;
}

}  // namespace kb
