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

void Case::SetLedActivity(LitPart& part, LedSlot slot, bool value) const {
  part.SetLedActivity(Prefs(), TableID, slot, value);
}

void Case::SetFanActivity(Fan& fan, LedSlot slot, bool value) const {
  fan.SetFanSpin(value);
  SetLedActivity(fan, slot, value);
}

void Case::SetBoardActivity(MotherboardBase& board, bool value) const {
  const auto coolerFans = [&](const std::vector<Ref<Fan>>& fans) {
    for (std::size_t k = 0; k < fans.size(); ++k)
      if (Fan* fan = fans[k].Get()) SetFanActivity(*fan, {led_slot::kCoolerFan, static_cast<int>(k)}, value);
  };
  if (auto* air = PartIn<CpuFan>(board.CPUFanSlot)) {
    coolerFans(air->Fans);
  } else if (auto* liquid = PartIn<CpuLiquid>(board.CPUFanSlot)) {
    SetLedActivity(*liquid, {}, value);
    coolerFans(liquid->Fans);
  }
  SetLedActivity(board, {}, value);
  for (std::size_t s = 0; s < board.GPUSlots.size(); ++s)
    if (GPU* card = PartIn<GPU>(board.GPUSlots[s]))
      for (const Ref<Fan>& fan : card->Fans)
        if (fan) SetFanActivity(*fan, {led_slot::kGPUFan, static_cast<int>(s)}, value);
  for (std::size_t s = 0; s < board.RAMSlots.size(); ++s)
    if (Ram* module = PartIn<Ram>(board.RAMSlots[s])) SetLedActivity(*module, {{}, static_cast<int>(s)}, value);
  for (std::size_t s = 0; s < board.GPUSlots.size(); ++s)
    if (GPU* card = PartIn<GPU>(board.GPUSlots[s])) SetLedActivity(*card, {{}, static_cast<int>(s)}, value);
}

void Case::SetCaseActivity(bool value) {
  SetLedActivity(*this, {}, value);
  if (FrontPanel* front = FittedFrontPanel()) SetLedActivity(*front, {}, value);
  if (MotherboardBase* board = MotherboardScript.Get()) SetBoardActivity(*board, value);
  for (const auto& [group, kind] : {std::pair{&Fan120Slots, led_slot::kFan120}, std::pair{&Fan140Slots, led_slot::kFan140}})
    for (std::size_t s = 0; s < group->size(); ++s)
      if (Fan* fan = PartIn<Fan>((*group)[s])) SetFanActivity(*fan, {kind, static_cast<int>(s)}, value);
  // Every power supply carries its fan on its root.
  if (Fan* fan = PartIn<Fan>(PSUSlot)) SetFanActivity(*fan, {led_slot::kPSUFan, 0}, value);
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
