// The modes of the computer on the table: install (the inventory chooses the part), remove
// (every part that can come off now is lit), paint and sticker placing.

#include <initializer_list>

#include "core/SaveKeys.h"
#include "custom/CustomLinks.h"
#include "engine/scene/World.h"
#include "hardware/MotherboardBase.h"
#include "hardware/Slot.h"
#include "hardware/records/CpuLiquid.h"
#include "hardware/records/DIMM.h"
#include "hardware/records/Riser.h"
#include "workshop/Table.h"

namespace kb {

namespace {

// Lit for removal: the remove highlight on, the install highlight off.
void LightForRemoval(Slot& slot) {
  slot.SetInstallOutline(false);
  slot.SetRemoveOutline(true);
}

// A part that carries parts of its own comes off once they are out. An occupied DIMM2 card
// lights its first drive instead, to show what has to come out first.
bool CarriesParts(GameObject& part) {
  if (auto* board = part.GetComponent<MotherboardBase>()) return !board->MotherboardIsEmpty();
  if (auto* card = part.GetComponent<DIMM>()) return !card->DIIMIsEmpty();
  if (const auto* riser = part.GetComponent<Riser>()) return riser->GPUSlot && riser->GPUSlot->IsOccupied();
  return false;
}

GameObject* PartIn(const Slot* slot) { return slot ? slot->ComponentObject.Get() : nullptr; }

}  // namespace

void Table::TryInstallComponent() {
  InventoryScreenBase* screen = InventoryScreen();
  if (!screen) return;
  WaitForSelectItem = true;
  screen->ReturnToCaseActions = true;
  screen->TurnInventory(true);
}

// ---- remove mode ----

void Table::SetDisconectMode(bool value) {
  ShowPage(value, "TouchOnComponentCase", false);
  ShowPage(!value, "CaseActions", false);
  ClearRequirementLists();
  CaseBase* computer = CaseOnTable();
  if (!computer) return;
  if (MotherboardBase* board = Board()) board->CloseLeverForRemoveMode();
  // The glass first: its requirement check may switch every other highlight off.
  if (Slot* glass = computer->RequirementSlot(SlotType::CaseGlassPanel)) OfferGlassForRemoval(*glass, value);
  if (value) {
    for (Slot* slot : ComputerSlots())
      if (slot->Type != SlotType::CaseGlassPanel) OfferForRemoval(*slot);
    return;
  }
  DropUnsavedLiquidCooler();
  OffAllComputerOutline();
}

void Table::OfferGlassForRemoval(Slot& glass, bool value) {
  if (!glass.IsOccupied() || !CheckComponentRequirements(glass)) return;
  glass.SetInstallOutline(false);
  glass.SetRemoveOutline(value);
  // Unscrewed glass that was left on goes now, so it is never kept unsaved.
  if (GlassUnsaved(glass)) glass.DisConnect(true);
}

void Table::OfferForRemoval(Slot& slot) {
  GameObject* part = slot.ComponentObject.Get();
  if (!part) return;
  // A front panel's or radiator mount's install highlight keeps its state.
  if (slot.Type == SlotType::CaseFrontPanel || slot.Type == SlotType::LiquidRadiator) {
    slot.SetRemoveOutline(true);
    return;
  }
  if (!CarriesParts(*part)) LightForRemoval(slot);
}

// A liquid cooler whose radiator was never placed sits on the processor alone; leaving the
// mode takes it off again, radiator and all.
void Table::DropUnsavedLiquidCooler() {
  MotherboardBase* board = Board();
  Slot* coolerSlot = board ? board->CPUFanSlot.Get() : nullptr;
  GameObject* cooler = PartIn(coolerSlot);
  if (!cooler || !LiquidCoolerUnsaved(*cooler)) return;
  if (GameObject* radiator = cooler->GetComponent<CpuLiquid>()->Radiator.Get()) GetWorld()->Destroy(radiator);
  coolerSlot->DisConnect(false);
  board->CpuLiquidComponent = nullptr;
}

// The keys say it where the table saves; elsewhere where the radiator hangs says it, as a
// placed radiator is the part of its mount.
bool Table::LiquidCoolerUnsaved(const GameObject& cooler) const {
  const auto* liquid = cooler.GetComponent<CpuLiquid>();
  if (!liquid) return false;
  if (saveComponents) return Prefs().GetInt(MakeKey("CPUFanInstall: ", TableIndex()), 0) == 0;
  const GameObject* radiator = liquid->Radiator.Get();
  const GameObject* mountObject = radiator ? radiator->Parent() : nullptr;
  const Slot* mount = mountObject ? mountObject->GetComponent<Slot>() : nullptr;
  return !mount || mount->ComponentObject != radiator;
}

// ---- paint and stickers ----

void Table::SetPaintMode(bool value) {
  CaseBase* computer = CaseOnTable();
  if (!computer) return;
  ShowPage(value, "PaintMode", false);
  ShowPage(!value, "CaseActions", false);
  if (PaintManagerBase* painter = PaintManagerBase::instance.Get(); painter && !value) {
    painter->SetPaintEffect(false);
    painter->OnInterfaceOff();
  }
  if (computer->PaintOutline) computer->PaintOutline->SetActive(value);
  for (SlotType kind : {SlotType::CaseGlassPanel, SlotType::CaseFrontPanel, SlotType::CaseSidePanel,
                        SlotType::CasePSUShell}) {
    Slot* slot = computer->RequirementSlot(kind);
    const GameObject* part = PartIn(slot);
    if (part && slot->PaintOutline && part->GetComponent<PaintableBase>())
      slot->PaintOutline->SetActive(value);
  }
}

void Table::SetStickersSurfaceActivity(bool value, const std::string& stickerName,
                                       const GameObject* stickerObject) {
  if (CaseBase* computer = CaseOnTable())
    for (SlotType kind : {SlotType::CaseGlassPanel, SlotType::CaseFrontPanel, SlotType::CaseSidePanel}) {
      const GameObject* part = PartIn(computer->RequirementSlot(kind));
      if (auto* surface = part ? part->GetComponentInChildren<StickerSurfaceBase>(true) : nullptr)
        surface->SetSurfaceActivity(value);
    }
  if (stickerObject) StickerObject = stickerObject;
  if (!stickerName.empty()) StickerName = stickerName;
  if (!value) return;
  if (InventoryScreenBase* screen = InventoryScreen()) screen->TurnInventory(false);
  ShowPage(true, "TouchOnComponentCase", false);
  ShowPage(false, "CaseActions", false);
}

}  // namespace kb
