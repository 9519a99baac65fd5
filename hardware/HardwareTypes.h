/*
 * Pairs every hardware enumeration with an EnumNames overload that returns its names as text. The
 * argument only selects the overload and its value is ignored, so any FanSize yields all four
 * names. Values run from 0 without gaps and the names keep that order, so a value cast to an
 * integer indexes its own name.
 */
#pragma once
// Hardware enumerations. The numbers are fixed, and the names are shown to the player in
// descriptions and filters, so both stay exactly as they are.

#include <array>
#include <span>
#include <string_view>

namespace kb {

enum class SoketType {
  AM3 = 0,
  AM4 = 1,
  AM5 = 2,
  TR4 = 3,
  sTRX4 = 4,
  LGA1151 = 5,
  LGA1151v2 = 6,
  LGA2066 = 7
};

inline std::span<const std::string_view> EnumNames(SoketType) {
  // Static storage keeps the span valid after the return. The array size must match the
  // enumeration: too few names would still compile, leaving empty ones at the end.
  static constexpr std::array<std::string_view, 8> kNames = {"AM3",   "AM4",     "AM5",       "TR4",
                                                             "sTRX4", "LGA1151", "LGA1151v2", "LGA2066"};
  return kNames;
}

// Case looks a board's size up by equality in its supported list, so listing ATX does not admit
// Mini_ITX.
enum class MotherboardSize { Mini_ITX = 0, Micro_ITX = 1, ATX = 2, E_ATX = 3 };

inline std::span<const std::string_view> EnumNames(MotherboardSize) {
  static constexpr std::array<std::string_view, 4> kNames = {"Mini_ITX", "Micro_ITX", "ATX", "E_ATX"};
  return kNames;
}

enum class RamType { DDR3 = 0, DDR4 = 1, DDR5 = 2 };

inline std::span<const std::string_view> EnumNames(RamType) {
  static constexpr std::array<std::string_view, 3> kNames = {"DDR3", "DDR4", "DDR5"};
  return kNames;
}

// DDR4 is 0 here but 1 in RamType, so the two must not be converted through their numbers.
enum class GPUMemoryType { DDR4 = 0, GDDR5 = 1, GDDR5X = 2, GDDR6 = 3, GDDR6X = 4, HBM2 = 5 };

inline std::span<const std::string_view> EnumNames(GPUMemoryType) {
  static constexpr std::array<std::string_view, 6> kNames = {"DDR4",  "GDDR5",  "GDDR5X",
                                                             "GDDR6", "GDDR6X", "HBM2"};
  return kNames;
}

enum class FanSize { Size90 = 0, Size120 = 1, Size140 = 2, Size200 = 3 };

inline std::span<const std::string_view> EnumNames(FanSize) {
  static constexpr std::array<std::string_view, 4> kNames = {"Size90", "Size120", "Size140", "Size200"};
  return kNames;
}

// An enumerator cannot start with a digit; the leading letter appears in the text too.
enum class M2Size { A2242 = 0, A2260 = 1, A2280 = 2 };

inline std::span<const std::string_view> EnumNames(M2Size) {
  static constexpr std::array<std::string_view, 3> kNames = {"A2242", "A2260", "A2280"};
  return kNames;
}

enum class RadiatorSize { size_120 = 0, size_240 = 1, size_360 = 2 };

inline std::span<const std::string_view> EnumNames(RadiatorSize) {
  static constexpr std::array<std::string_view, 3> kNames = {"size_120", "size_240", "size_360"};
  return kNames;
}

enum class GlassMaterial { Acrylic = 0, Glass = 1 };

inline std::span<const std::string_view> EnumNames(GlassMaterial) {
  static constexpr std::array<std::string_view, 2> kNames = {"Acrylic", "Glass"};
  return kNames;
}

}  // namespace kb
