/*
 * Numbers the kinds of slot and gives each number its name through EnumNames.
 */
#pragma once
// Kinds of slot; the numbers are fixed.

#include <array>
#include <span>
#include <string_view>

namespace kb {

enum class SlotType {
  CaseGlassPanel = 0,
  CaseSidePanel = 1,
  CaseFrontPanel = 2,
  CasePSUShell = 3,
  CasePCI = 4,
  Motherboard = 5,
  PSU = 6,
  SSD = 7,
  HDD = 8,
  FAN = 9,
  USB = 10,
  CPU = 11,
  CPUFan = 12,
  GPU = 13,
  RAM = 14,
  DIMM2 = 15,
  LiquidRadiator = 16,
};

inline std::span<const std::string_view> EnumNames(SlotType) {
  // Indexed by the enum's value, so the order must match: FAN is 9 and kNames[9] is "FAN". The
  // size is the highest value plus one, 16 + 1.
  static constexpr std::array<std::string_view, 17> kNames = {
      "CaseGlassPanel", "CaseSidePanel", "CaseFrontPanel", "CasePSUShell", "CasePCI", "Motherboard",
      "PSU", "SSD", "HDD", "FAN", "USB", "CPU", "CPUFan", "GPU", "RAM", "DIMM2", "LiquidRadiator"};
  return kNames;
}

}  // namespace kb
