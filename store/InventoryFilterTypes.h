#pragma once
// The parameters the inventory filter narrows a page by: each a choice among the values of a
// part's enumeration (an option) or a number between two bounds (a range), read from the
// part's record on the item's model.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/ContentData.h"
#include "engine/scene/GameObject.h"

namespace kb {

enum class ParametrType {
  CaseFormFactor, CaseFans120Count, CaseFans140Count, CaseGPULenght, CaseCpuFanSize,
  MotherboardSocket, MotherboardFormFactor, MotherboardRamSlotsCount, MotherboardRamType, MotherboardM2SlotsCount,
  CPUSocket, CPUCoresCount, CPUThreadsCount, CPUTDP, CPULitogtaphy,
  GPUMemorySize, GPUMemoryType, GPUCoreClock, GPUMemoryClock, GPUConsumption, GPULenght,
  RAMMemorySize, RAMMemoryClock, RAMMemoryType,
  CPUFanTDP, CPUFanSockets, CPUFansCount,
  FanSize, FanRPM, FanAirForce,
  StorageSize, StorageWriteSpeed, StorageReadSpeed,
  PSUPower,
};

inline constexpr std::size_t kParametrTypeCount = 34;

std::span<const std::string_view> EnumNames(ParametrType);

// The catalogue page a parameter filters.
int FilterPage(ParametrType type);
// The names of the enumeration an option parameter chooses from, with '_' shown as '-';
// empty for a range.
std::vector<std::string> OptionLabels(ParametrType type);
// The unit shown after a range's numbers ("mm", "w", ...), empty for none.
std::string_view RangeUnit(ParametrType type);

// What an item's record says for the parameter: a number for a range, the value's index for
// an option. None when the model has no such record.
std::optional<float> ItemValue(ParametrType type, const GameObject& model);
// Whether an option holds for the item: its value is the chosen one (the cooler's sockets
// contain it; a case supports it, or names no sizes at all).
bool OptionHolds(ParametrType type, const GameObject& model, int selectIndex);

}  // namespace kb
