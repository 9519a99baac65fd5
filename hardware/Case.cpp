// The case's fields, lifecycle, table index and its links to the table, inventory and store.

#include "hardware/Case.h"

#include "core/SaveKeys.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "shell/UI.h"
#include "workshop/TableLinks.h"

namespace kb {

// Ties a case to its surroundings: it hands its fields and operations to the visitor, sizes the
// per-slot lists, settles TableID and then has the saved parts fitted. That order matters, because
// the index decides which saved keys belong to this case. The link helpers look up the table,
// inventory and screens at each call and pass over an absent one. The group functions bundle
// slots, item keys and key words, so that one install, removal or restore routine can serve
// several kinds of part.
KB_REGISTER_COMPONENT(Case);

// MotherboardScript, the per-slot name lists and the fan trial copies are not visited, so code
// that works through the visitor cannot see or set them.
void Case::Fields(FieldVisitor& v) {
  v.Field("MainColider", MainColider);
  v.Field("PaintParts", PaintParts);
  v.Field("LedParts", LedParts);
  v.Field("SupportMotherboardSizes", SupportMotherboardSizes);
  v.Field("MaxGpuLenght", MaxGpuLenght);
  v.Field("MaxCpuFanSize", MaxCpuFanSize);
  v.Field("Static", Static);
  v.Field("PaintOutline", PaintOutline);
  v.Field("GlassSlot", GlassSlot);
  v.Field("FrontPanelSlot", FrontPanelSlot);
  v.Field("SidePanelSlot", SidePanelSlot);
  v.Field("PSUShellSlot", PSUShellSlot);
  v.Field("PCISlots", PCISlots);
  v.Field("MotherboardSlot", MotherboardSlot);
  v.Field("PSUSlot", PSUSlot);
  v.Field("RiserSlot", RiserSlot);
  v.Field("SSDSlots", SSDSlots);
  v.Field("HDDSlots", HDDSlots);
  v.Field("USBSlots", USBSlots);
  v.Field("LiquidRadiators_240", LiquidRadiators_240);
  v.Field("LiquidRadiators_360", LiquidRadiators_360);
  v.Field("Fan120Slots", Fan120Slots);
  v.Field("Fan140Slots", Fan140Slots);
  v.Field("GlassPrefab", GlassPrefab);
  v.Field("FrontPanelPrefab", FrontPanelPrefab);
  v.Field("SidePanelPrefab", SidePanelPrefab);
  v.Field("PSUShellPrefab", PSUShellPrefab);
  v.Field("PCIPrefab", PCIPrefab);
  v.Field("needTurnComputerInAwake", needTurnComputerInAwake);
  v.Field("TableID", TableID);
  v.Field("TableScript", TableScript);
  v.Field("InventoryScript", InventoryScript);
  v.Field("FrontPanelScript", FrontPanelScript);
  v.Method("UpdateTableID", this, &Case::UpdateTableID);
  v.Method("CheckToSpawnCaseElements", this, &Case::CheckToSpawnCaseElements);
  v.Method("UpdateSlotsIndificators", this, &Case::UpdateSlotsIndificators);
  v.Method("SetCaseActivity", this, &Case::SetCaseActivity);
  // The name is overloaded, so the cast has to pick the one-argument form; that form passes true
  // for needDelayColider.
  v.Method("ClickToCase", this, static_cast<void (Case::*)(bool)>(&Case::ClickToCase));
  v.Method("OffAllCaseOutline", this, &Case::OffAllCaseOutline);
  v.Method("PaintCase", this, &Case::PaintCase);
  v.Method("ConectGlass", this, &Case::ConectGlass);
  v.Method("ContuneConectGlass", this, &Case::ContuneConectGlass);
  v.Method("DisconectGlass", this, &Case::DisconectGlass);
  v.Method("ContuneDisconectGlass", this, &Case::ContuneDisconectGlass);
  v.Method("ConectFrontPanel", this, &Case::ConectFrontPanel);
  v.Method("DisconectFrontPanel", this, &Case::DisconectFrontPanel);
  v.Method("ConectSidePanel", this, &Case::ConectSidePanel);
  v.Method("DisconectSidePanel", this, &Case::DisconectSidePanel);
  v.Method("ConectPSUShell", this, &Case::ConectPSUShell);
  v.Method("DisconectPSUShell", this, &Case::DisconectPSUShell);
  v.Method("UpdatePCISetBuffer", this, &Case::UpdatePCISetBuffer);
  v.Method("ConectPCI", this, &Case::ConectPCI);
  v.Method("DisconectPCI", this, &Case::DisconectPCI);
  v.Method("ConectRiser", this, &Case::ConectRiser);
  v.Method("DisconectRiser", this, &Case::DisconectRiser);
  v.Method("ConectUSB", this, &Case::ConectUSB);
  v.Method("DisconectUSB", this, &Case::DisconectUSB);
  v.Method("ConectMotherboard", this, &Case::ConectMotherboard);
  v.Method("DisconectMotherboard", this, &Case::DisconectMotherboard);
  v.Method("ConectPSU", this, &Case::ConectPSU);
  v.Method("DisconectPSU", this, &Case::DisconectPSU);
  v.Method("ConectSSD", this, &Case::ConectSSD);
  v.Method("DisconectSSD", this, &Case::DisconectSSD);
  v.Method("ConectHDD", this, &Case::ConectHDD);
  v.Method("DisconectHDD", this, &Case::DisconectHDD);
  v.Method("ConectFan120", this, &Case::ConectFan120);
  v.Method("DisconectFan120", this, &Case::DisconectFan120);
  v.Method("ConectFan140", this, &Case::ConectFan140);
  v.Method("DisconectFan140", this, &Case::DisconectFan140);
  v.Method("ConnectLiquidRadiator240", this, &Case::ConnectLiquidRadiator240);
  v.Method("DisconectLiquidRadiator240", this, &Case::DisconectLiquidRadiator240);
  v.Method("ConnectLiquidRadiator360", this, &Case::ConnectLiquidRadiator360);
  v.Method("DisconectLiquidRadiator360", this, &Case::DisconectLiquidRadiator360);
}

// ---- lifecycle ----

void Case::OnCreate() {
  // Each name list runs parallel to its slot array: with three SSD slots there are three empty
  // names, and index 2 means the same mount in both.
  ssdName.resize(SSDSlots.size());
  hddName.resize(HDDSlots.size());
  Fan120Name.resize(Fan120Slots.size());
  Fan140Name.resize(Fan140Slots.size());
  // New entries are false, so no position counts as ready for a cover until something sets it.
  pciSetList.resize(PCISlots.size());
}

void Case::OnStart() {
  // An index given before the start is kept; the lookup runs only while TableID is still 999. It
  // has to come before the next call, which fits the parts named by that index's keys.
  if (TableID == kNoTableID) UpdateTableID();
  CheckToSpawnCaseElements();
}

// A fit test stopped half-way would leave its trial copy in the mount for good.
void Case::OnDisable() { EndFanTrials(); }

// ---- index ----

void Case::UpdateTableID() {
  // The index comes from the inventory in both branches, by table or by place. With no inventory
  // it stays unknown, even when the case has a table.
  Inventory* inventory = Stock();
  int index = kUnknownTableIndex;
  if (TableBase* table = Table()) {
    index = inventory ? inventory->GetTableIndex(table) : kUnknownTableIndex;
    TableManagerBase* manager = TableManagerBase::instance.Get();
    // Only a known index reaches the manager, so a failed lookup leaves the active table as it
    // was.
    if (manager && index != kUnknownTableIndex) manager->ActiveTable = index;
  } else if (inventory) {
    // The place is identified by the owner's parent object, so the case must already hang under
    // its shelf when this runs.
    index = inventory->GetPlaceIndex(Owner()->Parent());
  }
  // Without a known table or shelf the case keeps its index rather than take table 0's keys.
  if (index == kUnknownTableIndex)
    Log::Warning("Case " + Owner()->Path() + ": no table or shelf index; keeps " + std::to_string(TableID));
  else
    TableID = index;
  // This and the slot update also run after a failed lookup. The board then takes the index the
  // case kept, for example 999 if none was found before.
  if (MotherboardBase* board = MotherboardScript.Get()) board->TableID = TableID;
  UpdateSlotsIndificators();
}

// ---- links ----

Inventory* Case::Stock() const { return InventoryScript ? InventoryScript.Get() : Inventory::instance.Get(); }

// Needs the case to be in a world, as the pointer is used without a null test.
PreferenceStore& Case::Prefs() const { return GetWorld()->Prefs(); }

// False without a table, as on a shelf or in the menu; otherwise the table's own flag decides.
bool Case::Saving() const {
  const TableBase* table = Table();
  return table && table->saveComponents;
}

// Goes from key to item and from item to template. A missing inventory, item or template gives
// null and the same warning, so callers must handle null.
const GameObject* Case::TemplateOf(const std::string& itemKey) const {
  const Inventory* inventory = Stock();
  const ItemObject* item = inventory ? inventory->GetItemClass(itemKey) : nullptr;
  const GameObject* found = item ? inventory->GetTemplate(*item) : nullptr;
  if (!found) Log::Warning(MakeKey("KeyNotFound: ", itemKey, " ID: ", TableID));
  return found;
}

void Case::ShowPage(bool value, const char* page, bool fullAnimation) const {
  if (UI* ui = UI::instance.Get()) ui->PleaceTurn(value, page, fullAnimation);
}

// The inventory screen and the UI are looked up separately, so the absence of one does not stop
// the other's step.
void Case::SwitchToSlotTaps() const {
  if (InventoryScreenBase* screen = InventoryScreenBase::instance.Get()) screen->TurnInventory(false);
  ShowPage(false, "CaseActions", false);
  ShowPage(true, "TouchOnComponentCase", false);
}

void Case::OrbitControlOn() const {
  if (TableBase* table = Table()) table->EnableOrbitControl();
}

// The cooler slot belongs to the board, so the answer for CPUFan depends on which board is linked
// at the time of the call. Ask again after a board change instead of keeping the pointer.
Slot* Case::RequirementSlot(SlotType kind) {
  switch (kind) {
    case SlotType::CaseGlassPanel: return GlassSlot.Get();
    case SlotType::CaseSidePanel: return SidePanelSlot.Get();
    case SlotType::CaseFrontPanel: return FrontPanelSlot.Get();
    case SlotType::CasePSUShell: return PSUShellSlot.Get();
    case SlotType::CPUFan: return MotherboardScript ? MotherboardScript->CPUFanSlot.Get() : nullptr;
    default: return nullptr;
  }
}

void Case::OffAllMotherboardOutline() {
  if (MotherboardBase* board = MotherboardScript.Get()) board->OffAllMotherboardOutline();
}

// ---- groups ----

Case::PartGroup Case::MotherboardGroup() {
  // The single slot and its key are wrapped as spans of length one, so group code can treat them
  // like an array. The closing false marks the install keys as carrying no slot index.
  return {{&MotherboardSlot, 1},
          {&motherboardSaveKey, 1},
          "MotherboardInstall: ",
          "InstalledMotherboardName",
          false};
}

Case::PartGroup Case::PSUGroup() {
  return {{&PSUSlot, 1}, {&psuName, 1}, "PSUInstall: ", "InstalledPSUName", false};
}

// Slots set after creation still get a name each.
Case::PartGroup Case::SSDGroup() {
  // Resizing can move the strings, and the group only points at them. A group taken before the
  // slot count changed must not be used afterwards; take a new one.
  ssdName.resize(SSDSlots.size());
  return {SSDSlots, ssdName, "SSDInstall: ", "InstalledSSDName", true};
}

Case::PartGroup Case::HDDGroup() {
  // Growing keeps the present names and adds empty ones; with fewer slots, the names past the new
  // end are dropped.
  hddName.resize(HDDSlots.size());
  return {HDDSlots, hddName, "HDDInstall: ", "InstalledHDDName", true};
}

// Gathers all that differs between the two fan sizes. The trial and template entries point at this
// case's members, so writing through them changes the case, while the block list is a member
// pointer to apply to a chosen mount.
Case::FanMounts Case::Fans(FanSize size) {
  if (size == FanSize::Size140) {
    Fan140Name.resize(Fan140Slots.size());
    return {{Fan140Slots, Fan140Name, "Fan140Install: ", "InstalledFan140Name", true},
            &Fan140Component,
            &FAN140Prefab,
            &Slot::BlockFan_140};
  }
  // Reached for every size other than Size140.
  Fan120Name.resize(Fan120Slots.size());
  return {{Fan120Slots, Fan120Name, "Fan120Install: ", "InstalledFan120Name", true},
          &Fan120Component,
          &FAN120Prefab,
          &Slot::BlockFan_120};
}

// Returns the case's own list by reference, so changes to it last. Any size but size_360 gets the
// 240 list.
std::vector<Ref<Slot>>& Case::RadiatorGroup(kb::RadiatorSize size) {
  return size == kb::RadiatorSize::size_360 ? LiquidRadiators_360 : LiquidRadiators_240;
}

}  // namespace kb
