// Fitting the saved parts again when a case starts, and linking them to this case and index.
// Every step fits only into an empty slot: a case put down on a table restores once with no
// index and again when its start learns the index, and nothing may be fitted twice. A saved
// key the catalogue no longer knows is skipped with a log line; its keys and stock stay.

#include <algorithm>

#include "core/SaveKeys.h"
#include "engine/log/Log.h"
#include "hardware/Case.h"
#include "hardware/records/Riser.h"

namespace kb {

void Case::CheckToSpawnCaseElements() {
  Log::Info(MakeKey("Try Spawn Case[", TableID, "]"));
  RestoreCover(GlassSlot.Get(), GlassPrefab.Get(), "GlassInstallOnCase: ");
  RestoreCover(FrontPanelSlot.Get(), FrontPanelPrefab.Get(), "FrontPanelInstallOnCase: ");
  RestoreCover(SidePanelSlot.Get(), SidePanelPrefab.Get(), "SidePanelInstallOnCase: ");
  RestoreCover(PSUShellSlot.Get(), PSUShellPrefab.Get(), "PSUShellInstallOnCase: ");
  RestorePCICovers();
  RestoreGroup(MotherboardGroup());
  RestoreRiser();
  RestoreGroup(SSDGroup());
  RestoreGroup(HDDGroup());
  RestoreGroup(PSUGroup());
  RestoreUSBDrives();
  RestoreGroup(Fans(FanSize::Size120).group, true);
  RestoreGroup(Fans(FanSize::Size140).group, true);
  UpdateSlotsIndificators();
}

// Covers come with the case, so an absent key means fitted.
void Case::RestoreCover(Slot* slot, const GameObject* templateObject, std::string_view installWord) {
  if (!slot || slot->IsOccupied() || Prefs().GetInt(MakeKey(installWord, TableID), 1) != 1) return;
  if (templateObject) slot->Connect(templateObject, false);
}

void Case::RestorePCICovers() {
  for (std::size_t i = 0; i < PCISlots.size(); ++i) {
    Slot* slot = PCISlots[i].Get();
    if (!slot || slot->IsOccupied() || Prefs().GetInt(MakeKey(i, "PCIInstallOnCase: ", TableID), 1) != 1)
      continue;
    if (PCIPrefab) slot->Connect(PCIPrefab.Get(), false);
  }
}

GameObject* Case::RestorePart(Slot* slot, const std::string& installKey, const std::string& nameKey,
                              std::string& name) {
  if (!slot || slot->IsOccupied() || Prefs().GetInt(installKey, 0) != 1) return nullptr;
  const std::string key = Prefs().GetString(nameKey);
  const GameObject* templateObject = TemplateOf(key);
  GameObject* part = templateObject ? slot->Connect(templateObject, false) : nullptr;
  if (part) name = key;
  return part;
}

void Case::RestoreGroup(const PartGroup& group, bool fans) {
  for (std::size_t i = 0; i < group.slots.size(); ++i) {
    const int index = static_cast<int>(i);
    GameObject* part =
        RestorePart(group.slots[i].Get(), InstallKey(group, index), NameKey(group, index), group.names[i]);
    if (part && fans) LinkFan(*part, group.names[i]);
  }
}

// A riser fitted before the name was kept per table left only the one name for every table.
void Case::RestoreRiser() {
  if (!RiserSlot) return;
  const std::string own = NameKey(RiserGroup(), 0);
  const bool ownName = !Prefs().GetString(own).empty();
  RestorePart(RiserSlot.Get(), MakeKey("RiserInstall: ", TableID), ownName ? own : std::string(kRiserName), riserName);
}

// The front panel was restored just before, so its drives come back with the case's.
void Case::RestoreUSBDrives() {
  RestoreDrives(USBGroup());
  RestoreDrives(FrontUSBGroup());
}

void Case::RestoreDrives(const PartGroup& group) {
  for (std::size_t i = 0; i < group.slots.size(); ++i) {
    Slot* slot = group.slots[i].Get();
    if (!slot || slot->IsOccupied() || Prefs().GetInt(InstallKey(group, static_cast<int>(i)), 0) != 1) continue;
    if (const GameObject* drive = TemplateOf(std::string(kUSBDrive))) slot->Connect(drive, false);
  }
}

// ---- links ----

void Case::UpdateSlotsIndificators() {
  LinkCovers();
  LinkCustomisation();
  LinkMotherboard();
  LinkRiser();
  if (needTurnComputerInAwake) SetCaseActivity(true);
}

// A case fan carries its item key as its name, which the lighting editor lists it by.
void Case::LinkFan(GameObject& part, const std::string& key) {
  part.name = key;
  if (Fan* fan = part.GetComponent<Fan>()) fan->CaseScript = this;
}

void Case::LinkMotherboard() {
  GameObject* part = MotherboardSlot ? MotherboardSlot->ComponentObject.Get() : nullptr;
  MotherboardScript = part ? part->GetComponent<MotherboardBase>() : nullptr;
  MotherboardBase* board = MotherboardScript.Get();
  if (!board) return;
  board->CaseScript = this;
  board->TableID = TableID;
  board->TableScript = TableScript;
  board->InventoryScript = Stock();
}

// While a riser is fitted its graphics slot is the board's last, so the board restores and
// fits a card there like in any of its own.
void Case::LinkRiser() {
  GameObject* part = RiserSlot ? RiserSlot->ComponentObject.Get() : nullptr;
  Riser* riser = part ? part->GetComponent<Riser>() : nullptr;
  if (!riser) return;
  MotherboardBase* board = MotherboardScript.Get();
  riser->MotherboardScript = board;
  Slot* slot = riser->GPUSlot.Get();
  if (!board || !slot) return;
  slot->ReferenceSlotIndex = RiserSlot->ReferenceSlotIndex;
  if (std::find(board->GPUSlots.begin(), board->GPUSlots.end(), Ref<Slot>(slot)) != board->GPUSlots.end())
    return;
  board->GPUSlots.emplace_back(slot);
  board->GPUName.resize(board->GPUSlots.size());
}

}  // namespace kb
