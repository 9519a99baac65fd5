#pragma once

namespace kb {

// Linear RGBA, each channel nominally 0 to 1 (emission colours may go above 1).
struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  constexpr bool operator==(const Color&) const = default;
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

}  // namespace kb
