/*
 * Turns the hardware record on an item's model into the parameter and value pairs of its card.
 * RecordLines picks the record type from the catalogue page, and on the case parts page from the
 * item type as well; Of fetches that record and hands it to the matching Describe overload, which
 * sets the content and order of the lines. GenericLines needs no model and only composes text
 * keys. Nothing here keeps state or translates a key: each line carries a flag that tells whether
 * its value is a key or finished text.
 */
#include "store/ItemDescriptionLines.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "core/CataloguePages.h"
#include "core/FloatText.h"
#include "core/ItemTypes.h"
#include "hardware/HardwareTypes.h"
#include "hardware/Motherboard.h"
#include "hardware/records/Covers.h"
#include "hardware/records/Cpu.h"
#include "hardware/records/CpuFan.h"
#include "hardware/records/CpuLiquid.h"
#include "hardware/records/DIMM.h"
#include "hardware/records/Drives.h"
#include "hardware/records/Fan.h"
#include "hardware/records/FrontPanel.h"
#include "hardware/records/Glass.h"
#include "hardware/records/GPU.h"
#include "hardware/records/PSU.h"
#include "hardware/records/Ram.h"

namespace kb {

namespace {

using Lines = std::vector<DescriptionLine>;

// The upper limit for GenericLines only; the record lines are not cut by it.
constexpr int kMaxGenericLines = 5;

// These two keys answer every yes or no line, not just the sticker line of a glass panel. The
// parameter keys below are likewise shared between kinds of parts, so changing the text behind one
// changes it on several cards.
constexpr std::string_view kYes = "InventoryItem_CaseGlassComponentStickerSurface_True";
constexpr std::string_view kNo = "InventoryItem_CaseGlassComponentStickerSurface_False";
constexpr std::string_view kLighting = "InventoryItem_DF500Case_Description_5_Property";
constexpr std::string_view kFanCount = "InventoryItem_DIMM2ComponentM2RadiatorFanCount_Prefix";
constexpr std::string_view kSocket = "InventoryItem_MotherboardSocket_Prefix";
constexpr std::string_view kFormFactor = "InventoryItem_MotherboardFormFactor_Prefix";
constexpr std::string_view kMemorySize = "InventoryItem_GPUMemorySize_Prefix";
constexpr std::string_view kMemoryFrequency = "InventoryItem_GPUMemoryFrequency_Prefix";

// The false marks the value as finished text, for numbers with units and names that read the same
// in every language. KeyLine sets true for values that have to be looked up.
DescriptionLine TextLine(std::string_view parameter, std::string text) {
  return {std::string(parameter), std::move(text), false};
}
DescriptionLine KeyLine(std::string_view parameter, std::string_view key) {
  return {std::string(parameter), std::string(key), true};
}
DescriptionLine YesNo(std::string_view parameter, bool yes) { return KeyLine(parameter, yes ? kYes : kNo); }
DescriptionLine Lighting(bool lit) { return YesNo(kLighting, lit); }
DescriptionLine Colour(MainItemColor colour) {
  return KeyLine("InventoryItem_CaseFrontPanelComponentColor_Prefix", ColorTextKey(colour));
}
DescriptionLine Sticker(bool surface) {
  return YesNo("InventoryItem_CaseGlassComponentStickerSurface_Prefix", surface);
}

// The value itself is the index into the name table, so the enum must count from 0 without gaps
// and in the order of its names. A new enumerator needs its name at the same place.
template <class E>
std::string Name(E value) {
  return std::string(EnumNames(value)[static_cast<std::size_t>(value)]);
}
std::string Number(int value) { return std::to_string(value); }
// std::to_string would print six decimals, 3.500000 for 3.5, so floats take their own way.
std::string Number(float value) { return FloatText(value); }
// Needed for the size() counts: without this overload a std::size_t would convert equally well to
// int and to float, and the call would be ambiguous.
std::string Number(std::size_t count) { return std::to_string(count); }

// Takes the list by value and adds to it, so the measures come after the part's own lines. A PCI
// cap, for example, reads colour, holes, width, height.
Lines WithMeasures(Lines lines, const MeasuredPart& part) {
  lines.push_back(TextLine("InventoryItem_CaseSidePanelComponentWidth_Prefix", Number(part.Width) + " cm"));
  lines.push_back(TextLine("InventoryItem_CaseSidePanelComponentHeight_Prefix", Number(part.Heigth) + " cm"));
  return lines;
}

// The material line has two answers: whatever is not GlassMaterial::Glass reads as acrylic.
Lines Describe(const Glass& glass) {
  const bool glassy = glass.glassMaterial == GlassMaterial::Glass;
  return {TextLine("InventoryItem_CaseGlassComponentScrewCount_Prefix", Number(glass.screws.size())),
          YesNo("InventoryItem_CaseGlassComponentBlackout_Prefix", glass.Blackout),
          KeyLine("InventoryItem_CaseGlassComponentMaterial_Prefix",
                  glassy ? "InventoryItem_CaseGlassComponentMaterial_Glass"
                         : "InventoryItem_CaseGlassComponentMaterial_Acrylic"),
          Sticker(static_cast<bool>(glass.StickerSurface))};
}

Lines Describe(const FrontPanel& panel) {
  return {Colour(panel.MainColor), Sticker(static_cast<bool>(panel.StickerSurface)),
          TextLine("InventoryItem_CaseFrontPanelComponentUSBCount_Prefix", Number(panel.USBSlots.size()))};
}

Lines Describe(const SidePanel& panel) {
  return WithMeasures({Colour(panel.MainColor), Sticker(static_cast<bool>(panel.StickerSurface))}, panel);
}

// The shell's sticker line is a fixed "no" and is not read from the record.
Lines Describe(const PSUShell& shell) { return WithMeasures({Colour(shell.MainColor), Sticker(false)}, shell); }

Lines Describe(const PCICap& cap) {
  const DescriptionLine holes =
      TextLine("InventoryItem_CasePCICapComponentHolesCount_Prefix", Number(cap.HoleCount));
  return WithMeasures({Colour(cap.MainColor), holes}, cap);
}

// Dropping the first character relies on each size name starting with one letter before its
// digits.
Lines Describe(const M2Radiator& shield) {
  return {Colour(shield.MainColor), TextLine(kFormFactor, Name(shield.Size).substr(1)),  // A2280 reads 2280
          TextLine(kFanCount, Number(shield.FansCount)), Lighting(false)};
}

Lines Describe(const DIMM& card) {
  return {Colour(card.MainColor),
          TextLine("InventoryItem_DIMM2ComponentM2Count_Prefix", Number(card.M2Slots.size())),
          TextLine("InventoryItem_DIMM2ComponentConectType_Prefix", "DIMM2"),
          YesNo("InventoryItem_DIMM2ComponentM2Radiator_Prefix", false)};
}

Lines Describe(const Motherboard& board) {
  std::string size = Name(board.BoardSize);
  // An enumerator cannot contain a hyphen, so its underscores stand in for them: a name of the
  // form X_Y is shown as X-Y.
  std::replace(size.begin(), size.end(), '_', '-');
  return {TextLine(kSocket, Name(board.BoardSoketType)), TextLine(kFormFactor, size),
          TextLine("InventoryItem_MotherboardRamCount_Prefix", Number(board.RAMSlots.size())),
          TextLine("InventoryItem_MotherboardRamType_Prefix", Name(board.MemoryTypeSupport)),
          TextLine("InventoryItem_MotherboardM2Count_Prefix", Number(board.M2Slots.size()))};
}

// Ideal's processors ("Ideal Spark 4") are told apart by their boost clock, the others by
// their process size.
bool ShowsBoostClock(const std::string& name) { return name.size() >= 5 && name[0] == 'I' && name[4] == 'l'; }

// Takes the item besides the record because the fifth line depends on the item's name. A name
// shorter than five characters gets the process size.
Lines Describe(const Cpu& cpu, const ItemObject& item) {
  return {TextLine(kSocket, Name(cpu.SoketType)),
          TextLine("InventoryItem_CPUCoresCount_Prefix", Number(cpu.CoresCount)),
          TextLine("InventoryItem_CPUThreadsCount_Prefix", Number(cpu.ThreadsCount)),
          TextLine("InventoryItem_CPUTDP_Prefix", Number(cpu.TDP) + "W"),
          ShowsBoostClock(item.NameKey)
              ? TextLine("InventoryItem_CPUFrequency_Prefix", Number(cpu.BoostClockSpeed) + "GHz")
              : TextLine("InventoryItem_CPULitography_Prefix", Number(cpu.Lithography) + "nm")};
}

Lines Describe(const GPU& card) {
  return {TextLine(kMemorySize, Number(card.Memory) + " GB"),
          TextLine("InventoryItem_GPUCoreFrequency_Prefix", Number(card.CoreClock) + " MHz"),
          TextLine(kMemoryFrequency, Number(card.MemoryClock) + " MHz"),
          TextLine("InventoryItem_GPUMaxConsumption_Prefix", Number(card.MaxPowerConsumption) + " W"),
          TextLine("InventoryItem_PCIERiser_Description_3_Property", Number(card.Length) + "mm")};
}

Lines Describe(const Ram& module) {
  return {TextLine(kMemorySize, Number(module.Memory) + " GB"),
          TextLine(kMemoryFrequency, Number(module.MemoryClockSpeed) + " MHz"),
          TextLine("InventoryItem_RAMMemoryType_Prefix", Name(module.MemoryType))};
}

// Shared by air and liquid coolers, so both show the same four lines in the same order. The space
// goes before each socket name but the first: two sockets A and B give "A B", and an empty list
// gives an empty text.
Lines CoolerLines(int maxTdp, const std::vector<SoketType>& sockets, std::size_t fans, bool lit) {
  std::string names;
  for (const SoketType socket : sockets) names += (names.empty() ? "" : " ") + Name(socket);
  return {TextLine("InventoryItem_CPUFanTDP_Prefix", Number(maxTdp) + "W"),
          TextLine("InventoryItem_CPUFanSockets_Prefix", names), TextLine(kFanCount, Number(fans)),
          Lighting(lit)};
}

Lines Describe(const CpuFan& cooler) {
  return CoolerLines(cooler.MaxTDP, cooler.SupportSoketType, cooler.Fans.size(), false);
}

// Lit when the pump has LED parts or at least one fan has. An empty fan reference is skipped in
// that test but still counts in the number of fans.
Lines Describe(const CpuLiquid& cooler) {
  const bool litFan = std::any_of(cooler.Fans.begin(), cooler.Fans.end(),
                                  [](const Ref<Fan>& fan) { return fan && !fan->ledParts.empty(); });
  return CoolerLines(cooler.MaxTDP, cooler.SupportSoketType, cooler.Fans.size(),
                     !cooler.PompaLedParts.empty() || litFan);
}

// The size name must keep its four leading letters: substr throws when the name is shorter than
// that.
Lines Describe(const Fan& fan) {
  return {TextLine("InventoryItem_FanSize_Prefix", Name(fan.size).substr(4) + "mm"),  // Size120 reads 120mm
          TextLine("InventoryItem_FanSpeed_Prefix", Number(fan.speed)),
          TextLine("InventoryItem_FanAirSpeed_Prefix", Number(fan.CFM) + " CFM"),
          Lighting(!fan.ledParts.empty())};
}

Lines Describe(const Storage& drive) {
  return {TextLine("InventoryItem_USBDrive_Description_0_Property", Number(drive.Memory) + " GB"),
          TextLine("InventoryItem_USBDrive_Description_1_Property", Number(drive.ReadSpeed) + " Mb/s"),
          TextLine("InventoryItem_USBDrive_Description_2_Property", Number(drive.WriteSpeed) + " Mb/s"),
          Lighting(false)};
}

Lines Describe(const PSU& supply) {
  return {TextLine("InventoryItem_PSUPower_Prefix", Number(supply.Power) + " W"), Lighting(false),
          YesNo("InventoryItem_PSUCoolingType_Prefix", true), Colour(supply.MainColor)};
}

// The model's record of type T, described; no lines without one.
template <class T, class... Context>
Lines Of(const GameObject& model, const Context&... context) {
  // The extra context goes straight on to Describe, which is how the processor overload gets its
  // item. A new record type needs its Describe overload declared above this template.
  const T* record = model.GetComponent<T>();
  return record ? Describe(*record, context...) : Lines{};
}

// This page mixes several kinds of parts, so the item type chooses the record. A type that is not
// listed gives no lines, even if its model carries one of these records.
Lines CasePartLines(EnumItemType type, const GameObject& model) {
  switch (type) {
    case EnumItemType::GlassForCase: return Of<Glass>(model);
    case EnumItemType::SideForCase: return Of<SidePanel>(model);
    case EnumItemType::PSUShellForCase: return Of<PSUShell>(model);
    case EnumItemType::PCICap: return Of<PCICap>(model);
    case EnumItemType::M2ShieldForMotherboard: return Of<M2Radiator>(model);
    case EnumItemType::DIMM2: return Of<DIMM>(model);
    case EnumItemType::FrontForCase: return Of<FrontPanel>(model);
    default: return {};
  }
}

}  // namespace

// A page without a case here gives no lines, so a new component page needs its own entry.
Lines RecordLines(int page, const ItemObject& item, const GameObject* model) {
  if (!model) return {};
  switch (page) {
    case kCasePartsPage: return CasePartLines(item.itemType, *model);
    case kMotherboardsPage: return Of<Motherboard>(*model);
    case kProcessorsPage: return Of<Cpu>(*model, item);
    case kGraphicsCardsPage: return Of<GPU>(*model);
    case kMemoryPage: return Of<Ram>(*model);
    // Air and liquid coolers share a page, and the record on the model tells them apart. CpuFan is
    // tried first and wins if a model has both; with neither, the result is empty.
    case kCoolersPage: return model->GetComponent<CpuFan>() ? Of<CpuFan>(*model) : Of<CpuLiquid>(*model);
    case kFansPage: return Of<Fan>(*model);
    case kDrivesPage: return Of<Storage>(*model);
    case kPowerSuppliesPage: return Of<PSU>(*model);
    default: return {};
  }
}

Lines GenericLines(const ItemObject& item) {
  Lines lines;
  for (int k = 0; k < std::min(item.DescriptionSize, kMaxGenericLines); ++k) {
    const std::string stem = "InventoryItem_" + item.SaveKey + "_Description_" + std::to_string(k);
    lines.push_back(KeyLine(stem + "_Property", stem + "_Value"));
  }
  return lines;
}

}  // namespace kb
