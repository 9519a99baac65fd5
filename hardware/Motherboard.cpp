#include "hardware/Motherboard.h"

#include <algorithm>
#include <initializer_list>

#include "engine/scene/ComponentRegistry.h"
#include "hardware/Case.h"
#include "hardware/records/Cpu.h"

namespace kb {

KB_REGISTER_COMPONENT(Motherboard);

namespace {

bool LacksShield(const Ref<Slot>& slot) { return slot && slot->Shield && !slot->Shield->IsOccupied(); }

}  // namespace

void Motherboard::Fields(FieldVisitor& v) {
  v.Field("BoardSoketType", BoardSoketType);
  v.Field("BoardSize", BoardSize);
  v.Field("MemoryTypeSupport", MemoryTypeSupport);
  v.Field("CPUSlot", CPUSlot);
  v.Field("CPUFanSlot", CPUFanSlot);
  v.Field("GPUSlots", GPUSlots);
  v.Field("RAMSlots", RAMSlots);
  v.Field("M2Slots", M2Slots);
  v.Field("DIMM2Slots", DIMM2Slots);
  v.Field("USBSlots", USBSlots);
  v.Field("M2ShieldPrefab", M2ShieldPrefab);
  v.Field("DIMM2Prefab", DIMM2Prefab);
  v.Field("CompanyLogo", CompanyLogo);
  v.Field("ledParts", ledParts);
  v.Field("TableScript", TableScript);
  v.Field("CaseScript", CaseScript);
  v.Field("InventoryScript", InventoryScript);
  v.Field("TableID", TableID);
  v.Method("MotherboardIsEmpty", this, &Motherboard::MotherboardIsEmpty);
  v.Method("CanOnMotherboard", this, &Motherboard::CanOnMotherboard);
  v.Method("OffAllMotherboardOutline", this, &Motherboard::OffAllMotherboardOutline);
}

// A riser fitted before the start has already added its slot and name; resizing keeps it.
void Motherboard::OnStart() {
  GPUName.resize(GPUSlots.size());
  RAMName.resize(RAMSlots.size());
  M2Name.resize(M2Slots.size());
}

// The shields are part of the board as sold, so a missing one keeps the board in the case
// like any fitted part. A DIMM2 card goes out with the board: it too is sold with it.
bool Motherboard::MotherboardIsEmpty() {
  if (Holds(CPUSlot) || Holds(CPUFanSlot)) return false;
  if (AnyHolds(GPUSlots) || AnyHolds(RAMSlots) || AnyHolds(M2Slots) || AnyHolds(USBSlots)) return false;
  return std::none_of(M2Slots.begin(), M2Slots.end(), LacksShield);
}

// What it takes to boot: a cooled processor, memory where the board has slots for it, and a
// drive on the board or in the case. Whether the parts suit each other was settled when
// they went in.
bool Motherboard::CanOnMotherboard() {
  if (!Holds(CPUSlot) || !Holds(CPUFanSlot)) return false;
  if (!RAMSlots.empty() && !AnyHolds(RAMSlots)) return false;
  return HoldsDrive();
}

bool Motherboard::HoldsDrive() const {
  if (AnyHolds(M2Slots)) return true;
  const Case* computer = CaseScript.Get();
  return computer && (AnyHolds(computer->HDDSlots) || AnyHolds(computer->SSDSlots));
}

// An M.2 slot switches its shield off along with itself.
void Motherboard::OffAllMotherboardOutline() {
  for (const Ref<Slot>& slot : {CPUSlot, CPUFanSlot})
    if (slot) slot->OffOutline();
  HidePasteHighlight();
  for (const auto* group : {&GPUSlots, &RAMSlots, &M2Slots, &DIMM2Slots, &USBSlots})
    for (const Ref<Slot>& slot : *group)
      if (slot) slot->OffOutline();
}

void Motherboard::HidePasteHighlight() const {
  const GameObject* processor = CPUSlot ? CPUSlot->ComponentObject.Get() : nullptr;
  const Cpu* cpu = processor ? processor->GetComponent<Cpu>() : nullptr;
  GameObject* highlight = cpu && cpu->PasteObject ? cpu->PasteObject->Child(0) : nullptr;
  if (highlight) highlight->SetActive(false);
}

}  // namespace kb
