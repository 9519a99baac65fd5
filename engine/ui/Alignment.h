#pragma once
// Where content sits inside a box: a text in its rectangle, children in a layout group.

#include <array>
#include <span>
#include <string_view>

namespace kb {

enum class Alignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

inline std::span<const std::string_view> EnumNames(Alignment) {
  static constexpr std::array<std::string_view, 9> kNames = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                             "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                             "LowerLeft",  "LowerCenter",  "LowerRight"};
  return kNames;
}

// 0 at the left, 0.5 centred, 1 at the right.
inline float FromLeft(Alignment a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
// 0 at the top, 0.5 centred, 1 at the bottom.
inline float FromTop(Alignment a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

}  // namespace kb
