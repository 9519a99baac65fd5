/*
 * Decides whether a computer satisfies an order by counting installation keys in the saved
 * preferences. RequirementMet turns a requirement into a kind of part through PartOf, FittedParts
 * picks the key words of that kind, and CountFamily reads them for one table index. Nothing is
 * cached or written here, so an answer reflects the keys as they stand at the moment of the call.
 */
#include "computer/CareerRequirements.h"

#include "core/SaveKeys.h"
#include "engine/prefs/PreferenceStore.h"

namespace kb {

std::span<const std::string_view> EnumNames(RequirementType) {
  // A name's position is the numeric value of its enumerator, so this list must keep the order of
  // RequirementType: index 21 is Fix_CaseFan.
  static constexpr std::array<std::string_view, 31> kNames = {
      "Install_NewCase", "Install_NewMotherboard", "Install_NewCPU", "Install_NewCPUFan", "Install_NewGPU",
      "Install_NewRAM",  "Install_NewM2",          "Install_NewSSD", "Install_NewHDD",    "Install_NewPSU",
      "Update_NewCase",  "Update_NewMotherboard",  "Update_NewCPU",  "Update_NewCPUFan",  "Update_NewGPU",
      "Update_NewRAM",   "Update_NewM2",           "Update_NewSSD",  "Update_NewHDD",     "Update_NewPSU",
      "Fix_Case",        "Fix_CaseFan",            "Fix_Motherboard", "Fix_CPU",          "Fix_CPUFan",
      "Fix_GPU",         "Fix_RAM",                "Fix_M2",         "Fix_SSD",           "Fix_HDD",
      "Fix_PSU"};
  return kNames;
}

namespace {

// The order shared by the install and update families, and by the fix family from the motherboard
// on. Case fans are left out because only the fix family asks for them, so these positions are not
// the values of OrderPart.
constexpr std::array<OrderPart, 10> kInstallParts = {OrderPart::Case, OrderPart::Motherboard, OrderPart::CPU,
                                                     OrderPart::CPUFan, OrderPart::GPU,       OrderPart::RAM,
                                                     OrderPart::M2,   OrderPart::SSD,         OrderPart::HDD,
                                                     OrderPart::PSU};

// Slot groups are never longer than this; the keys beyond it are not looked at.
constexpr int kMostSlots = 16;

// The install flag and item key words of one family: single ("PSUInstall: " + t) or one per
// slot (i + "GPUInstall: " + t).
struct PartKeys {
  std::string_view flag;  // empty: the item key alone says the part is there
  std::string_view name;
  bool slotted;
};

int CountFamily(const PreferenceStore& prefs, int t, const PartKeys& keys, std::string_view itemKey) {
  // A part counts when its flag is 1 and its name key is not empty; if an item is asked for, the
  // saved name must also equal it exactly.
  const auto fitted = [&](const std::string& flag, const std::string& name) {
    if (!keys.flag.empty() && prefs.GetInt(flag) != 1) return false;
    const std::string fittedKey = prefs.GetString(name);
    return !fittedKey.empty() && (itemKey.empty() || fittedKey == itemKey);
  };
  // A single part yields 0 or 1, so a requirement for two of that kind is never met.
  if (!keys.slotted) return fitted(MakeKey(keys.flag, t), MakeKey(keys.name, t)) ? 1 : 0;
  int count = 0;
  // An empty slot does not end the search: parts in slots 0 and 2 count as 2.
  for (int i = 0; i < kMostSlots; ++i)
    if (fitted(MakeKey(i, keys.flag, t), MakeKey(i, keys.name, t))) ++count;
  return count;
}

}  // namespace

OrderPart PartOf(RequirementType type) {
  const int value = static_cast<int>(type);
  // Install (0 to 9) and update (10 to 19) differ only in the tens: Update_NewGPU is 14, and 14 %
  // 10 = 4 is the GPU.
  if (value < 20) return kInstallParts[static_cast<std::size_t>(value % 10)];
  if (type == RequirementType::Fix_Case) return OrderPart::Case;
  if (type == RequirementType::Fix_CaseFan) return OrderPart::CaseFan;
  // Fix_CaseFan takes value 21, which shifts the later ones by one: Fix_Motherboard, 22, gives
  // index 1 and Fix_PSU, 30, gives index 9.
  return kInstallParts[static_cast<std::size_t>(value - 21)];
}

std::string_view PartName(OrderPart part) {
  static constexpr std::array<std::string_view, 11> kNames = {"Case", "CaseFan", "Motherboard", "CPU",
                                                              "CPUFan", "GPU",   "RAM",         "M2",
                                                              "SSD",  "HDD",     "PSU"};
  return kNames[static_cast<std::size_t>(part)];
}

int FittedParts(const PreferenceStore& prefs, int t, OrderPart part, std::string_view itemKey) {
  switch (part) {
    case OrderPart::Case: return CountFamily(prefs, t, {"", "CaseInstallOnTable: ", false}, itemKey);
    case OrderPart::CaseFan:
      // Fans of both sizes add up, so one 120 and two 140 fans count as 3.
      return CountFamily(prefs, t, {"Fan120Install: ", "InstalledFan120Name", true}, itemKey) +
             CountFamily(prefs, t, {"Fan140Install: ", "InstalledFan140Name", true}, itemKey);
    case OrderPart::Motherboard:
      return CountFamily(prefs, t, {"MotherboardInstall: ", "InstalledMotherboardName", false}, itemKey);
    case OrderPart::CPU: return CountFamily(prefs, t, {"CPUInstall: ", "InstalledCPUName", false}, itemKey);
    case OrderPart::CPUFan: return CountFamily(prefs, t, {"CPUFanInstall: ", "InstalledCPUFanName", false}, itemKey);
    case OrderPart::GPU: return CountFamily(prefs, t, {"GPUInstall: ", "InstalledGPUName", true}, itemKey);
    case OrderPart::RAM: return CountFamily(prefs, t, {"RAMInstall: ", "InstalledRAMName", true}, itemKey);
    case OrderPart::M2: return CountFamily(prefs, t, {"M2Install: ", "InstalledM2Name", true}, itemKey);
    case OrderPart::SSD: return CountFamily(prefs, t, {"SSDInstall: ", "InstalledSSDName", true}, itemKey);
    case OrderPart::HDD: return CountFamily(prefs, t, {"HDDInstall: ", "InstalledHDDName", true}, itemKey);
    case OrderPart::PSU: return CountFamily(prefs, t, {"PSUInstall: ", "InstalledPSUName", false}, itemKey);
  }
  return 0;
}

bool RequirementMet(const PreferenceStore& prefs, int t, const Requirement& requirement) {
  return FittedParts(prefs, t, PartOf(requirement.requirement), requirement.StringValue) >= requirement.Count();
}

}  // namespace kb
