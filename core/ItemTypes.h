#pragma once
// Kinds of catalogue items and main part colours. The numbers are fixed: saved data,
// descriptions, filters and shop pages use them.

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace kb {

enum class EnumItemType {
  USB = 0,
  Case = 1,
  GlassForCase = 2,
  FrontForCase = 3,
  SideForCase = 4,
  PSUShellForCase = 5,
  PCICap = 6,
  Motherboard = 7,
  M2ShieldForMotherboard = 8,
  Processor = 9,
  ProcessorColler = 10,
  TermalPaste = 11,
  GPU = 12,
  RAM = 13,
  SSD = 14,
  SSDM2 = 15,
  HDD = 16,
  PSU = 17,
  Riser = 18,
  Sticker = 19,
  DIMM2 = 20,
  Fan120 = 21,
  Fan140 = 22,
  ProcessorLiquidColler = 23,
};

inline std::span<const std::string_view> EnumNames(EnumItemType) {
  static constexpr std::array<std::string_view, 24> kNames = {
      "USB",    "Case",  "GlassForCase", "FrontForCase", "SideForCase", "PSUShellForCase",
      "PCICap", "Motherboard", "M2ShieldForMotherboard", "Processor", "ProcessorColler",
      "TermalPaste", "GPU", "RAM", "SSD", "SSDM2", "HDD", "PSU", "Riser", "Sticker", "DIMM2",
      "Fan120", "Fan140", "ProcessorLiquidColler"};
  return kNames;
}

enum class MainItemColor { Black = 0, White = 1, Red = 2, Green = 3, Blue = 4, Gray = 5 };

inline std::span<const std::string_view> EnumNames(MainItemColor) {
  static constexpr std::array<std::string_view, 6> kNames = {"Black", "White", "Red",
                                                             "Green", "Blue",  "Gray"};
  return kNames;
}

// The text key of a colour's name, "Color_" + the value's name (Color_Red).
inline std::string ColorTextKey(MainItemColor color) {
  return "Color_" + std::string(EnumNames(color)[static_cast<std::size_t>(color)]);
}

}  // namespace kb
