#pragma once
// The keys saved about one computer's parts under its table index, family by family, in the
// order a move takes them. A family is one key per computer or one per slot of a group of
// the case or board; a move writes each value under the new index, with what an absent key
// reads as, and deletes the old key. A new family of installation keys is one more line
// here. Paint, stickers and lighting are keyed by the parts themselves and move with them
// (BuildRelocation).

#include <span>
#include <string_view>

namespace kb {

// Where a family's keys come from: one key for the computer, one per slot of a group (at
// its position in the case's or board's slot array), or the radiator key of the fitted
// liquid cooler.
enum class BuildSlots {
  None,
  PCI,
  SSD,
  HDD,
  CaseUSB,
  FrontUSB,  // the fitted front panel's ports
  Fan120,
  Fan140,
  GPU,
  RAM,
  M2,          // with those of a fitted DIMM2 card
  ShieldedM2,  // the M.2 slots that have a shield
  DIMM2,
  BoardUSB,
  Cooler,  // t + cooler key + word, moved only where it exists
};

struct BuildKeyFamily {
  std::string_view word;  // slot index (if any) before it, table index after it
  BuildSlots slots;
  bool text;       // an item key; otherwise an integer
  int absent;      // what an absent integer key reads as; an absent text reads as empty
  bool boardOnly;  // kept only while a board is fitted
};

inline constexpr BuildKeyFamily kBuildKeyFamilies[] = {
    {"CaseInstallOnTable: ", BuildSlots::None, true, 0, false},
    {"GlassInstallOnCase: ", BuildSlots::None, false, 1, false},
    {"FrontPanelInstallOnCase: ", BuildSlots::None, false, 1, false},
    {"SidePanelInstallOnCase: ", BuildSlots::None, false, 1, false},
    {"PSUShellInstallOnCase: ", BuildSlots::None, false, 1, false},
    {"PCIInstallOnCase: ", BuildSlots::PCI, false, 1, false},
    {"MotherboardInstall: ", BuildSlots::None, false, 0, false},
    {"InstalledMotherboardName", BuildSlots::None, true, 0, false},
    {"RiserInstall: ", BuildSlots::None, false, 0, false},
    {"InstalledRiserName", BuildSlots::None, true, 0, false},
    {"SSDInstall: ", BuildSlots::SSD, false, 0, false},
    {"InstalledSSDName", BuildSlots::SSD, true, 0, false},
    {"HDDInstall: ", BuildSlots::HDD, false, 0, false},
    {"InstalledHDDName", BuildSlots::HDD, true, 0, false},
    {"PSUInstall: ", BuildSlots::None, false, 0, false},
    {"InstalledPSUName", BuildSlots::None, true, 0, false},
    {"USBInstallInCase: ", BuildSlots::CaseUSB, false, 0, false},
    {"USBInstallInFront: ", BuildSlots::FrontUSB, false, 0, false},
    {"Fan120Install: ", BuildSlots::Fan120, false, 0, false},
    {"InstalledFan120Name", BuildSlots::Fan120, true, 0, false},
    {"Fan140Install: ", BuildSlots::Fan140, false, 0, false},
    {"InstalledFan140Name", BuildSlots::Fan140, true, 0, false},
    {"CPUInstall: ", BuildSlots::None, false, 0, true},
    {"InstalledCPUName", BuildSlots::None, true, 0, true},
    {"CPUFanInstall: ", BuildSlots::None, false, 0, true},
    {"InstalledCPUFanName", BuildSlots::None, true, 0, true},
    {"TermalPasteInstall: ", BuildSlots::None, false, 0, true},
    {"GPUInstall: ", BuildSlots::GPU, false, 0, true},
    {"InstalledGPUName", BuildSlots::GPU, true, 0, true},
    {"RAMInstall: ", BuildSlots::RAM, false, 0, true},
    {"InstalledRAMName", BuildSlots::RAM, true, 0, true},
    {"M2Install: ", BuildSlots::M2, false, 0, true},
    {"InstalledM2Name", BuildSlots::M2, true, 0, true},
    {"M2ShieldInstall: ", BuildSlots::ShieldedM2, false, 1, true},
    {"DIMM2Install: ", BuildSlots::DIMM2, false, 1, true},
    {"RadiatorSlot", BuildSlots::Cooler, false, 0, true},
    {"USBInstall: ", BuildSlots::BoardUSB, false, 0, true},
};

inline constexpr std::span<const BuildKeyFamily> BuildKeyFamilies() { return kBuildKeyFamilies; }

// Marks about a computer as a whole, word + t: written only where they apply, moved only
// where present, and deleted when the case goes back to stock.
inline constexpr std::string_view kDeliveredForMission = "DeliveredForMission: ";  // int: the order it was paid for
inline constexpr std::string_view kComputerMarks[] = {kDeliveredForMission};

}  // namespace kb
