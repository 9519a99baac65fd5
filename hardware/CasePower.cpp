// Switching the computer's fans and lighting, whether it can start, and whether the case is
// still as sold.

#include <algorithm>

#include "core/SaveKeys.h"
#include "engine/log/Log.h"
#include "hardware/Case.h"
#include "hardware/records/CpuFan.h"
#include "hardware/records/CpuLiquid.h"
#include "hardware/records/GPU.h"
#include "hardware/records/Ram.h"

namespace kb {

namespace {
template <class T>
T* PartIn(const Ref<Slot>& slot) {
  const GameObject* part = slot ? slot->ComponentObject.Get() : nullptr;
  return part ? part->GetComponent<T>() : nullptr;
}

}  // namespace

// ---- fans and lighting ----

void Case::SetLedActivity(std::vector<LedPart>& ledParts, bool value) {
  for (LedPart& group : ledParts) {
    group.NeedLed = value;
    MeshRenderer* renderer = group.MeshRenderer.Get();
    if (!renderer || group.ledIndex < 0 ||
        static_cast<std::size_t>(group.ledIndex) >= renderer->materials.size())
      continue;
    renderer->materials[static_cast<std::size_t>(group.ledIndex)].emission = value;
  }
}

void Case::SetFanActivity(Fan& fan, bool value) {
  fan.SetFanSpin(value);
  SetLedActivity(fan.ledParts, value);
}

void Case::SetBoardActivity(MotherboardBase& board, bool value) {
  if (auto* air = PartIn<CpuFan>(board.CPUFanSlot)) {
    for (const Ref<Fan>& fan : air->Fans)
      if (fan) SetFanActivity(*fan, value);
  } else if (auto* liquid = PartIn<CpuLiquid>(board.CPUFanSlot)) {
    SetLedActivity(liquid->PompaLedParts, value);
    for (const Ref<Fan>& fan : liquid->Fans)
      if (fan) SetFanActivity(*fan, value);
  }
  SetLedActivity(board.ledParts, value);
  for (const Ref<Slot>& slot : board.GPUSlots)
    if (GPU* card = PartIn<GPU>(slot))
      for (const Ref<Fan>& fan : card->Fans)
        if (fan) SetFanActivity(*fan, value);
  for (const Ref<Slot>& slot : board.RAMSlots)
    if (Ram* module = PartIn<Ram>(slot)) SetLedActivity(module->ledParts, value);
  for (const Ref<Slot>& slot : board.GPUSlots)
    if (GPU* card = PartIn<GPU>(slot)) SetLedActivity(card->ledParts, value);
}

void Case::SetCaseActivity(bool value) {
  SetLedActivity(LedParts, value);
  if (MotherboardBase* board = MotherboardScript.Get()) SetBoardActivity(*board, value);
  for (const auto* group : {&Fan120Slots, &Fan140Slots})
    for (const Ref<Slot>& slot : *group)
      if (Fan* fan = PartIn<Fan>(slot)) SetFanActivity(*fan, value);
  // Every power supply carries its fan on its root.
  if (Fan* fan = PartIn<Fan>(PSUSlot)) SetFanActivity(*fan, value);
}

// ---- checks ----

bool Case::CanOnCase() {
  const TableBase* table = Table();
  if (!Holds(PSUSlot) && !(table && table->ignoreComponentsMising)) {
    Log::Info("PSU In Paralel Universe, Please Use D4C");
    return false;
  }
  if (Holds(MotherboardSlot)) return true;
  Log::Info("Motherboard In A Parallel Universe, Please Use D4C");
  return false;
}

// A case that goes back to stock takes nothing with it: a fitted power supply, drive or
// riser would be lost unrefunded and its keys would come back in the next case on the table.
// Glass fitted but not yet screwed down is not saved, so it counts as missing.
bool Case::CheckToModifyCase() {
  if (!CoversAsSold()) return false;
  if (Holds(MotherboardSlot) || AnyHolds(USBSlots) || AnyHolds(Fan120Slots) || AnyHolds(Fan140Slots))
    return false;
  return !Holds(PSUSlot) && !Holds(RiserSlot) && !AnyHolds(SSDSlots) && !AnyHolds(HDDSlots);
}

bool Case::CoversAsSold() {
  const bool glassSaved = !Saving() || Prefs().GetInt(MakeKey("GlassInstallOnCase: ", TableID), 1) == 1;
  if (!Holds(GlassSlot) || !glassSaved || HoldsStickers(GlassSlot.Get())) return false;
  if (!Holds(FrontPanelSlot) || HoldsStickers(FrontPanelSlot.Get())) return false;
  const GameObject* front = FrontPanelSlot->ComponentObject.Get();
  for (const Slot* port : front->GetComponentsInChildren<Slot>(true))
    if (port->IsOccupied()) return false;
  if (!Holds(SidePanelSlot) || HoldsStickers(SidePanelSlot.Get())) return false;
  if (PSUShellSlot && !PSUShellSlot->IsOccupied()) return false;
  return std::all_of(PCISlots.begin(), PCISlots.end(),
                     [](const Ref<Slot>& slot) { return !slot || slot->IsOccupied(); });
}

}  // namespace kb
