#pragma once
// Rectangles and per-axis access for widget layout. Axis 0 is x (to the right), axis 1 is y
// (up); layout code is written once for both axes.

#include <algorithm>

#include "engine/math/Vector.h"

namespace kb {

inline float Along(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
inline float& Along(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// An axis-aligned rectangle: its bottom-left corner and its size.
struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr bool operator==(const UiRect&) const = default;
  Vector2 Min() const { return {x, y}; }
  Vector2 Max() const { return {x + width, y + height}; }
  Vector2 Size() const { return {width, height}; }
  Vector2 Center() const { return {x + width / 2, y + height / 2}; }
  // Edges included, so a point on the border of two widgets hits both.
  bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  UiRect Scaled(float factor) const { return {x * factor, y * factor, width * factor, height * factor}; }
  // With a negative size, which contains no point, when the two do not overlap.
  UiRect Intersection(const UiRect& o) const {
    const float left = std::max(x, o.x), bottom = std::max(y, o.y);
    const float right = std::min(x + width, o.x + o.width), top = std::min(y + height, o.y + o.height);
    return {left, bottom, right - left, top - bottom};
  }
};

}  // namespace kb
