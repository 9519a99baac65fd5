/*
 * Maps each filter parameter to its page, its option labels or range unit, and the value found on
 * an item's model. ItemValue turns one record field into a float, so that ranges and options share
 * one path: counts and sizes convert directly, enumeration values through their integer index.
 * OptionHolds builds on it, casting the float back to an index to compare with the chosen one, but
 * reads the lists itself where a part supports several values. No state is kept between calls. The
 * order of the ParametrType enumerators matters, because both the name table and the page lookup
 * depend on it.
 */
#include "store/InventoryFilterTypes.h"

#include <algorithm>

#include "core/CataloguePages.h"
#include "hardware/Case.h"
#include "hardware/HardwareTypes.h"
#include "hardware/Motherboard.h"
#include "hardware/records/Cpu.h"
#include "hardware/records/CpuFan.h"
#include "hardware/records/CpuLiquid.h"
#include "hardware/records/Drives.h"
#include "hardware/records/Fan.h"
#include "hardware/records/GPU.h"
#include "hardware/records/PSU.h"
#include "hardware/records/Ram.h"

namespace kb {

namespace {

using P = ParametrType;

// Finds the names through the EnumNames overload for E, picked by passing a default value of E.
// The labels keep the order of that list, which has to agree with the enumeration's integer
// values, since OptionHolds compares an index with those values. A name such as "A_B" becomes
// "A-B".
template <class E>
std::vector<std::string> Labels() {
  std::vector<std::string> labels;
  for (std::string_view name : EnumNames(E{})) {
    std::string label(name);
    std::replace(label.begin(), label.end(), '_', '-');
    labels.push_back(label);
  }
  return labels;
}

// Fetches the record of type T and passes it to the reader, which may return an int, a size or a
// float, as the result is cast here. A missing record gives no value rather than 0, so a model of
// another kind stays distinct from a real zero.
template <class T, class F>
std::optional<float> Read(const GameObject& model, F read) {
  const T* record = model.GetComponent<T>();
  if (!record) return std::nullopt;
  return static_cast<float>(read(*record));
}

// Small integers survive the trip to float and back exactly, which the equality test in
// OptionHolds relies on.
template <class E>
float Index(E value) {
  return static_cast<float>(static_cast<int>(value));
}

// A cooler is air or liquid; the filter reads whichever record the model has.
template <class F>
std::optional<float> Cooler(const GameObject& model, F read) {
  // The air record is looked up first, so it wins on a model that carries both. The reader must be
  // generic, as it is compiled against both record types.
  if (const CpuFan* air = model.GetComponent<CpuFan>()) return static_cast<float>(read(*air));
  if (const CpuLiquid* liquid = model.GetComponent<CpuLiquid>()) return static_cast<float>(read(*liquid));
  return std::nullopt;
}

// An empty list sets no limit and matches every index. With sockets of index 1 and 3, index 3
// holds and index 2 does not.
bool Contains(const std::vector<SoketType>& sockets, int selectIndex) {
  return sockets.empty() || std::any_of(sockets.begin(), sockets.end(), [selectIndex](SoketType socket) {
           return static_cast<int>(socket) == selectIndex;
         });
}

}  // namespace

// The names must follow the order of the enumerators, one for one. The array is static, so the
// returned span stays valid after the call.
std::span<const std::string_view> EnumNames(ParametrType) {
  static constexpr std::array<std::string_view, kParametrTypeCount> kNames = {
      "CaseFormFactor", "CaseFans120Count", "CaseFans140Count", "CaseGPULenght", "CaseCpuFanSize",
      "MotherboardSocket", "MotherboardFormFactor", "MotherboardRamSlotsCount", "MotherboardRamType",
      "MotherboardM2SlotsCount", "CPUSocket", "CPUCoresCount", "CPUThreadsCount", "CPUTDP", "CPULitogtaphy",
      "GPUMemorySize", "GPUMemoryType", "GPUCoreClock", "GPUMemoryClock", "GPUConsumption", "GPULenght",
      "RAMMemorySize", "RAMMemoryClock", "RAMMemoryType", "CPUFanTDP", "CPUFanSockets", "CPUFansCount",
      "FanSize", "FanRPM", "FanAirForce", "StorageSize", "StorageWriteSpeed", "StorageReadSpeed", "PSUPower"};
  return kNames;
}

// Compares against the last enumerator of each group, so it works only while the groups stay
// contiguous and in this order. CPUFanTDP, for example, has the value 24: it passes RAMMemoryType
// at 23, stops at CPUFansCount at 26 and lands on the coolers page. A new parameter placed last in
// its group needs its bound changed here.
int FilterPage(ParametrType type) {
  const int t = static_cast<int>(type);
  if (t <= static_cast<int>(P::CaseCpuFanSize)) return kCasesPage;
  if (t <= static_cast<int>(P::MotherboardM2SlotsCount)) return kMotherboardsPage;
  if (t <= static_cast<int>(P::CPULitogtaphy)) return kProcessorsPage;
  if (t <= static_cast<int>(P::GPULenght)) return kGraphicsCardsPage;
  if (t <= static_cast<int>(P::RAMMemoryType)) return kMemoryPage;
  if (t <= static_cast<int>(P::CPUFansCount)) return kCoolersPage;
  if (t <= static_cast<int>(P::FanAirForce)) return kFansPage;
  if (t <= static_cast<int>(P::StorageReadSpeed)) return kDrivesPage;
  return kPowerSuppliesPage;
}

// Parameters that share an enumeration share one label list, so a given index means the same
// socket for a motherboard, a processor and a cooler.
std::vector<std::string> OptionLabels(ParametrType type) {
  switch (type) {
    case P::CaseFormFactor:
    case P::MotherboardFormFactor: return Labels<MotherboardSize>();
    case P::MotherboardSocket:
    case P::CPUSocket:
    case P::CPUFanSockets: return Labels<SoketType>();
    case P::MotherboardRamType:
    case P::RAMMemoryType: return Labels<RamType>();
    case P::GPUMemoryType: return Labels<GPUMemoryType>();
    case P::FanSize: return Labels<kb::FanSize>();
    default: return {};
  }
}

// Counts and option parameters have no unit and fall to the empty default. The views refer to
// string literals, so they never dangle.
std::string_view RangeUnit(ParametrType type) {
  switch (type) {
    case P::CaseGPULenght:
    case P::CaseCpuFanSize:
    case P::GPULenght: return "mm";
    case P::CPUTDP:
    case P::GPUConsumption:
    case P::CPUFanTDP:
    case P::PSUPower: return "w";
    case P::CPULitogtaphy: return "nm";
    case P::GPUMemorySize:
    case P::RAMMemorySize:
    case P::StorageSize: return "Gb";
    case P::GPUCoreClock:
    case P::GPUMemoryClock:
    case P::RAMMemoryClock: return "MHz";
    case P::FanAirForce: return "CFM";
    case P::StorageWriteSpeed:
    case P::StorageReadSpeed: return "Mb/s";
    default: return {};
  }
}

// Each case names the record type it needs, and a model without that record yields no value.
std::optional<float> ItemValue(ParametrType type, const GameObject& model) {
  switch (type) {
    case P::CaseFormFactor:
      return Read<Case>(model, [](const Case& c) {
        // A case supports several board sizes, so the highest enumeration value speaks for it:
        // sizes 0 and 2 give 2. max_element on an empty list returns the end iterator, which must
        // not be dereferenced, hence the test first. OptionHolds looks at the whole list instead.
        return c.SupportMotherboardSizes.empty() ? 0.0f : Index(*std::max_element(c.SupportMotherboardSizes.begin(),
                                                                                 c.SupportMotherboardSizes.end()));
      });
    case P::CaseFans120Count: return Read<Case>(model, [](const Case& c) { return c.Fan120Slots.size(); });
    case P::CaseFans140Count: return Read<Case>(model, [](const Case& c) { return c.Fan140Slots.size(); });
    case P::CaseGPULenght: return Read<Case>(model, [](const Case& c) { return c.MaxGpuLenght; });
    case P::CaseCpuFanSize: return Read<Case>(model, [](const Case& c) { return c.MaxCpuFanSize; });
    case P::MotherboardSocket: return Read<Motherboard>(model, [](const Motherboard& b) { return Index(b.BoardSoketType); });
    case P::MotherboardFormFactor: return Read<Motherboard>(model, [](const Motherboard& b) { return Index(b.BoardSize); });
    case P::MotherboardRamSlotsCount: return Read<Motherboard>(model, [](const Motherboard& b) { return b.RAMSlots.size(); });
    case P::MotherboardRamType:
      return Read<Motherboard>(model, [](const Motherboard& b) { return Index(b.MemoryTypeSupport); });
    case P::MotherboardM2SlotsCount: return Read<Motherboard>(model, [](const Motherboard& b) { return b.M2Slots.size(); });
    case P::CPUSocket: return Read<Cpu>(model, [](const Cpu& c) { return Index(c.SoketType); });
    case P::CPUCoresCount: return Read<Cpu>(model, [](const Cpu& c) { return c.CoresCount; });
    case P::CPUThreadsCount: return Read<Cpu>(model, [](const Cpu& c) { return c.ThreadsCount; });
    case P::CPUTDP: return Read<Cpu>(model, [](const Cpu& c) { return c.TDP; });
    case P::CPULitogtaphy: return Read<Cpu>(model, [](const Cpu& c) { return c.Lithography; });
    case P::GPUMemorySize: return Read<GPU>(model, [](const GPU& g) { return g.Memory; });
    case P::GPUMemoryType: return Read<GPU>(model, [](const GPU& g) { return Index(g.MemoryType); });
    case P::GPUCoreClock: return Read<GPU>(model, [](const GPU& g) { return g.CoreClock; });
    case P::GPUMemoryClock: return Read<GPU>(model, [](const GPU& g) { return g.MemoryClock; });
    case P::GPUConsumption: return Read<GPU>(model, [](const GPU& g) { return g.MaxPowerConsumption; });
    case P::GPULenght: return Read<GPU>(model, [](const GPU& g) { return g.Length; });
    case P::RAMMemorySize: return Read<Ram>(model, [](const Ram& r) { return r.Memory; });
    case P::RAMMemoryClock: return Read<Ram>(model, [](const Ram& r) { return r.MemoryClockSpeed; });
    case P::RAMMemoryType: return Read<Ram>(model, [](const Ram& r) { return Index(r.MemoryType); });
    case P::CPUFanTDP: return Cooler(model, [](const auto& c) { return c.MaxTDP; });
    // A cooler has a list of sockets, which one number cannot express. The 0 says merely that a
    // cooler record exists; OptionHolds searches the list itself.
    case P::CPUFanSockets: return Cooler(model, [](const auto&) { return 0; });
    case P::CPUFansCount: return Cooler(model, [](const auto& c) { return c.Fans.size(); });
    case P::FanSize: return Read<Fan>(model, [](const Fan& f) { return Index(f.size); });
    case P::FanRPM: return Read<Fan>(model, [](const Fan& f) { return f.speed; });
    case P::FanAirForce: return Read<Fan>(model, [](const Fan& f) { return f.CFM; });
    case P::StorageSize: return Read<Storage>(model, [](const Storage& s) { return s.Memory; });
    case P::StorageWriteSpeed: return Read<Storage>(model, [](const Storage& s) { return s.WriteSpeed; });
    case P::StorageReadSpeed: return Read<Storage>(model, [](const Storage& s) { return s.ReadSpeed; });
    case P::PSUPower: return Read<PSU>(model, [](const PSU& p) { return p.Power; });
  }
  // Reached for a value that matches none of the enumerators above.
  return std::nullopt;
}

// The two list parameters are handled before the general comparison, because one item can satisfy
// several indices there. For these two, a model without the record counts as holding; for the
// others a missing value fails the test.
bool OptionHolds(ParametrType type, const GameObject& model, int selectIndex) {
  if (type == P::CPUFanSockets) {
    if (const CpuFan* air = model.GetComponent<CpuFan>()) return Contains(air->SupportSoketType, selectIndex);
    if (const CpuLiquid* liquid = model.GetComponent<CpuLiquid>()) return Contains(liquid->SupportSoketType, selectIndex);
    return true;
  }
  // With supported sizes 0 and 2, both of those indices hold, where a comparison with ItemValue
  // would accept just 2.
  if (type == P::CaseFormFactor) {
    const Case* box = model.GetComponent<Case>();
    return !box || box->SupportMotherboardSizes.empty() ||
           std::any_of(box->SupportMotherboardSizes.begin(), box->SupportMotherboardSizes.end(),
                       [selectIndex](MotherboardSize size) { return static_cast<int>(size) == selectIndex; });
  }
  const std::optional<float> value = ItemValue(type, model);
  return value && static_cast<int>(*value) == selectIndex;
}

}  // namespace kb
